#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QTextBrowser;
struct chmFile;

namespace tolvane
{

/**
 * Opens the program's compiled help file (help/tolvane help.chm) in the help
 * viewer window, at its start page or at a topic page such as
 * "adding units.htm". A missing or unreadable file shows nothing and no message.
 */
void showHelp(const QString &topic = QString());

/** A compiled help file (.chm), read with chmlib. */
class ChmArchive
{
public:
    ChmArchive();
    ~ChmArchive();
    ChmArchive(const ChmArchive &) = delete;
    ChmArchive &operator=(const ChmArchive &) = delete;

    bool open(const QString &path);
    bool isOpen() const { return m_file != nullptr; }
    /** The bytes of a file inside the archive ("/adding units.htm"); nothing when it is missing. */
    std::optional<QByteArray> read(const QString &path) const;
    /** The page the archive names as its start page, or its first page. */
    QString startPage() const;
    /** The title the archive carries, or an empty text. */
    QString title() const;
    QStringList pages() const;

private:
    QString systemText(int code) const;
    ::chmFile *m_file = nullptr;
};

/**
 * The help viewer: one window with a browser over a help file, with Back,
 * Forward and Home.
 */
class HelpViewer : public QWidget
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);
    ~HelpViewer() override;

    bool openFile(const QString &path);
    /** Shows a page of the file; the start page when the topic is empty or missing. */
    void showTopic(const QString &topic);
    QString currentPage() const;
    QTextBrowser *browser() const;

private:
    class Browser;
    std::unique_ptr<ChmArchive> m_archive;
    QString m_path;
    Browser *m_browser;
};

/** The help viewer window while it is open (tests); null otherwise. */
HelpViewer *helpViewer();

} // namespace tolvane
