#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

namespace tolvane
{

/**
 * The about box: product, version, the text of text/About.rtf, the maker's
 * name and mailing address, and a link that opens the maker's web page in
 * the browser the registry names.
 */
class frmAboutTolvane : public QDialog
{
    Q_OBJECT
public:
    explicit frmAboutTolvane(QWidget *parent = nullptr);

    /** The link's action: starts the registry's browser command with the web address. */
    void lblWebSite_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *Label1;
    QLabel *lblVersion;
    QTextEdit *rtbox;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *lblVisit;
    QLabel *lblWebSite;
    QPushButton *cmdOK;
    QString m_webAddress;
};

} // namespace tolvane
