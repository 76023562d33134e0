/*
 * Turns RTF bytes into a QTextDocument in one forward pass. Braces push and pop copies of
 * GroupState, so formatting set inside a group ends with it. Backslashes go through readControl to
 * controlSymbol or controlWord, and other bytes become characters. addChar sends each character by
 * destination into pending text, the font-name buffer or the colour table. flushText writes
 * pending text with the current format, and every formatting change calls it first so earlier text
 * keeps its old format.
 */
#include "rtfreader.h"

#include <QColor>
#include <QFile>
#include <QList>
#include <QMap>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <cctype>

namespace tolvane
{

namespace
{

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
const char16_t Cp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Bytes 0x80..0x9F are looked up in Cp1252High, and every other byte keeps its value as the code
// point; for example, 0xE9 gives U+00E9.
QChar fromCp1252(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F)
        return QChar(Cp1252High[c - 0x80]);
    return QChar(char16_t(c));
}

enum class Destination { Text, FontTable, ColorTable, Skip };

// A '{' copies the enclosing group's state, so a nested group starts with everything its parent
// had set.
struct GroupState {
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;
    int font = -1;
    int color = 0;
    int skipAfterUnicode = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class RtfParser
{
public:
    RtfParser(const QByteArray &rtf, QTextDocument *document)
        : m_rtf(rtf), m_document(document), m_cursor(document)
    {
    }

    // Clears the document first; readRtf calls this only after isRtf has accepted the bytes, so
    // rejected text leaves the document as it was.
    void run()
    {
        m_document->clear();
        m_cursor = QTextCursor(m_document);
        m_stack.append(GroupState());
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf.at(m_pos);
            if (c == '{') {
                ++m_pos;
                // Text before the brace is written with the format of the group it was typed in.
                flushText();
                m_stack.append(m_stack.last());
                continue;
            }
            if (c == '}') {
                ++m_pos;
                flushText();
                endGroup();
                // An unmatched '}' leaves the root state in place instead of emptying the stack,
                // so state() always has an entry.
                if (m_stack.size() > 1)
                    m_stack.removeLast();
                continue;
            }
            if (c == '\\') {
                readControl();
                continue;
            }
            ++m_pos;
            if (c == '\r' || c == '\n')
                continue;
            addChar(fromCp1252(static_cast<unsigned char>(c)));
        }
        flushText();
    }

private:
    GroupState &state() { return m_stack.last(); }

    void endGroup()
    {
        if (state().destination == Destination::FontTable && !m_fontName.isEmpty()) {
            storeFont();
        }
    }

    // Strips blanks and one trailing ';' and stores the name under the last \f index, so " Arial;"
    // after \f0 gives entry 0 "Arial". A name seen before any \f, or an empty one, is dropped, and
    // the buffer is cleared either way.
    void storeFont()
    {
        QString name = m_fontName.trimmed();
        if (name.endsWith(QLatin1Char(';')))
            name.chop(1);
        if (m_fontIndex >= 0 && !name.isEmpty())
            m_fonts.insert(m_fontIndex, name);
        m_fontName.clear();
    }

    void addChar(QChar ch)
    {
        switch (state().destination) {
        case Destination::Text:
            m_pending += ch;
            break;
        case Destination::FontTable:
            if (ch == QLatin1Char(';')) {
                m_fontName += ch;
                storeFont();
            } else {
                m_fontName += ch;
            }
            break;
        // For {\colortbl;\red255\green0\blue0;} the first ';' appends an invalid QColor as entry 0
        // and the second appends red as entry 1, which \cf1 selects. An entry with no components
        // stays invalid, unlike explicit black.
        case Destination::ColorTable:
            if (ch == QLatin1Char(';')) {
                m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colorSet = false;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    // Uses the innermost group's state; \fs28 gives 14 pt. A colour of 0, an index past the table
    // or an invalid entry leaves the foreground unset.
    QTextCharFormat charFormat() const
    {
        const GroupState &s = m_stack.last();
        QTextCharFormat format;
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        format.setFontPointSize(s.halfPoints / 2.0);
        const auto font = m_fonts.find(s.font);
        if (font != m_fonts.end())
            format.setFontFamilies({*font});
        if (s.color > 0 && s.color < m_colors.size() && m_colors.at(s.color).isValid())
            format.setForeground(m_colors.at(s.color));
        return format;
    }

    // Alignment belongs to the whole block, so whatever the group holds when text is flushed or a
    // paragraph ends applies to the current block.
    void applyBlockFormat()
    {
        QTextBlockFormat block = m_cursor.blockFormat();
        if (block.alignment() != state().alignment) {
            block.setAlignment(state().alignment);
            m_cursor.setBlockFormat(block);
        }
    }

    void flushText()
    {
        if (m_pending.isEmpty())
            return;
        applyBlockFormat();
        m_cursor.insertText(m_pending, charFormat());
        m_pending.clear();
    }

    void newParagraph()
    {
        flushText();
        applyBlockFormat();
        // The new block takes over the current block format, alignment included, and starts with
        // the current character format.
        m_cursor.insertBlock(m_cursor.blockFormat(), charFormat());
    }

    // A non-letter after the backslash is a one-character control symbol. Otherwise letters form
    // the word, an optional '-' and digits form the parameter, and one following blank is
    // consumed, so "\fs28 Hi" gives "fs", 28, and leaves the position at "Hi".
    void readControl()
    {
        ++m_pos; // the backslash
        if (m_pos >= m_rtf.size())
            return;
        const char c = m_rtf.at(m_pos);
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        QByteArray word;
        while (m_pos < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf.at(m_pos))))
            word += m_rtf.at(m_pos++);
        bool hasParam = false;
        int param = 0;
        bool negative = false;
        if (m_pos < m_rtf.size() && m_rtf.at(m_pos) == '-') {
            negative = true;
            ++m_pos;
        }
        QByteArray digits;
        while (m_pos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf.at(m_pos))))
            digits += m_rtf.at(m_pos++);
        if (!digits.isEmpty()) {
            hasParam = true;
            // Only the first nine digits are read so the value fits an int; "\fs1234567890123"
            // gives 123456789.
            param = digits.left(9).toInt();
            if (negative)
                param = -param;
        }
        if (m_pos < m_rtf.size() && m_rtf.at(m_pos) == ' ')
            ++m_pos; // the delimiter belongs to the control word
        controlWord(word, hasParam, param);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            addChar(QLatin1Char(c));
            break;
        case '~':
            addChar(QChar(0x00A0));
            break;
        case '_':
            addChar(QChar(0x2011));
            break;
        // Consumes up to two bytes after \'; when they are not hex, as in \'zz, nothing is added.
        case '\'': {
            const QByteArray hex = m_rtf.mid(m_pos, 2);
            m_pos += hex.size();
            bool ok = false;
            const int value = hex.toInt(&ok, 16);
            if (ok)
                addChar(fromCp1252(static_cast<unsigned char>(value)));
            break;
        }
        // \* marks a destination this reader does not know, so the rest of the group is skipped;
        // closing the group restores the enclosing destination.
        case '*':
            state().destination = Destination::Skip;
            break;
        case '\r':
        case '\n':
            if (state().destination == Destination::Text)
                newParagraph();
            break;
        default:
            break; // optional hyphen and the like
        }
    }

    // Each counted fallback unit is one plain byte, a four-byte \'hh escape or another two-byte
    // control. A brace ends the fallback early so group structure is never consumed.
    void skipFallback(int count)
    {
        // The characters that stand for a \u character in readers without Unicode.
        while (count > 0 && m_pos < m_rtf.size()) {
            const char c = m_rtf.at(m_pos);
            if (c == '{' || c == '}')
                break;
            if (c == '\\') {
                if (m_pos + 1 < m_rtf.size() && m_rtf.at(m_pos + 1) == '\'')
                    m_pos += 4;
                else
                    m_pos += 2;
            } else {
                ++m_pos;
            }
            --count;
        }
    }

    // Table and skip destinations, colour components and \f apply in any destination; every other
    // word is ignored outside text.
    void controlWord(const QByteArray &word, bool hasParam, int param)
    {
        GroupState &s = state();
        // A bare word or a non-zero parameter switches on: \b and \b1 turn bold on, and \b0 turns
        // it off.
        const bool on = !hasParam || param != 0;
        if (word == "fonttbl") {
            s.destination = Destination::FontTable;
        } else if (word == "colortbl") {
            s.destination = Destination::ColorTable;
        } else if (word == "stylesheet" || word == "info" || word == "pict" || word == "header" ||
                   word == "footer" || word == "headerl" || word == "headerr" ||
                   word == "footerl" || word == "footerr" || word == "listtable" ||
                   word == "listoverridetable" || word == "object" || word == "field" ||
                   word == "fldinst" || word == "generator" || word == "xmlnstbl" ||
                   word == "rsidtbl" || word == "themedata" || word == "colorschememapping" ||
                   word == "latentstyles" || word == "datastore") {
            s.destination = Destination::Skip;
        } else if (word == "red") {
            m_red = param;
            m_colorSet = true;
        } else if (word == "green") {
            m_green = param;
            m_colorSet = true;
        } else if (word == "blue") {
            m_blue = param;
            m_colorSet = true;
        } else if (word == "f") {
            // Inside the font table \f starts a new entry, first storing any name still buffered
            // for the previous one.
            if (s.destination == Destination::FontTable) {
                if (!m_fontName.isEmpty())
                    storeFont();
                m_fontIndex = param;
            } else {
                flushText();
                s.font = param;
            }
        } else if (s.destination != Destination::Text) {
            return;
        } else if (word == "par") {
            newParagraph();
        } else if (word == "line") {
            addChar(QChar(QChar::LineSeparator));
        } else if (word == "tab") {
            addChar(QLatin1Char('\t'));
        } else if (word == "b") {
            flushText();
            s.bold = on;
        } else if (word == "i") {
            flushText();
            s.italic = on;
        } else if (word == "ul") {
            flushText();
            s.underline = on;
        } else if (word == "ulnone") {
            flushText();
            s.underline = false;
        } else if (word == "fs") {
            flushText();
            s.halfPoints = hasParam && param > 0 ? param : 24;
        } else if (word == "cf") {
            flushText();
            s.color = param;
        } else if (word == "plain") {
            flushText();
            s.bold = s.italic = s.underline = false;
            s.halfPoints = 24;
            s.font = m_defaultFont;
            s.color = 0;
        } else if (word == "deff") {
            m_defaultFont = param;
            s.font = param;
        } else if (word == "pard") {
            flushText();
            s.alignment = Qt::AlignLeft;
        } else if (word == "qc") {
            s.alignment = Qt::AlignHCenter;
        } else if (word == "qr") {
            s.alignment = Qt::AlignRight;
        } else if (word == "qj") {
            s.alignment = Qt::AlignJustify;
        } else if (word == "ql") {
            s.alignment = Qt::AlignLeft;
        } else if (word == "uc") {
            s.skipAfterUnicode = std::max(0, param);
        } else if (word == "u") {
            const int code = param < 0 ? param + 65536 : param;
            addChar(QChar(char16_t(code)));
            skipFallback(s.skipAfterUnicode);
        } else if (word == "emdash") {
            addChar(QChar(0x2014));
        } else if (word == "endash") {
            addChar(QChar(0x2013));
        } else if (word == "bullet") {
            addChar(QChar(0x2022));
        } else if (word == "lquote") {
            addChar(QChar(0x2018));
        } else if (word == "rquote") {
            addChar(QChar(0x2019));
        } else if (word == "ldblquote") {
            addChar(QChar(0x201C));
        } else if (word == "rdblquote") {
            addChar(QChar(0x201D));
        }
    }

    // Held by reference, so the byte array must outlive the parser; readRtf creates and runs it
    // within one expression.
    const QByteArray &m_rtf;
    QTextDocument *m_document;
    QTextCursor m_cursor;
    qsizetype m_pos = 0;
    QList<GroupState> m_stack;
    QString m_pending;
    QMap<int, QString> m_fonts;
    QString m_fontName;
    int m_fontIndex = -1;
    int m_defaultFont = -1;
    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
};

// Skips leading whitespace, then requires the "{\rtf" opening; the version digits after it are not
// checked.
bool isRtf(const QByteArray &rtf)
{
    qsizetype i = 0;
    while (i < rtf.size() && std::isspace(static_cast<unsigned char>(rtf.at(i))))
        ++i;
    return rtf.mid(i, 5) == "{\\rtf";
}

} // namespace

bool readRtf(const QByteArray &rtf, QTextDocument *document)
{
    if (!document || !isRtf(rtf))
        return false;
    RtfParser(rtf, document).run();
    return true;
}

// Checks the opening before handing over the document, so an unreadable or non-RTF file leaves the
// box untouched.
bool loadRtfFile(QTextEdit *box, const QString &path)
{
    if (!box)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray rtf = file.readAll();
    if (!isRtf(rtf))
        return false;
    return readRtf(rtf, box->document());
}

} // namespace tolvane
