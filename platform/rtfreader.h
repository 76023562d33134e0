#pragma once

#include <QString>

class QTextDocument;
class QTextEdit;

namespace tolvane
{

/**
 * Reads rich text (groups, \par, \b, \i, \ul, \fs, the font and colour
 * tables, \'hh and \uN) into a document. Returns false when the text is not
 * rich text.
 */
bool readRtf(const QByteArray &rtf, QTextDocument *document);

/** Loads an .rtf file into a rich-text box; false (box unchanged) when it cannot be read. */
bool loadRtfFile(QTextEdit *box, const QString &path);

} // namespace tolvane
