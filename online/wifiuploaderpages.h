#pragma once

#include <QByteArray>
#include <QFileInfoList>
#include <QString>

class HttpServerResponse;

/// The pages of the Wi-Fi uploader, filled from the HTML templates of the resource folder
/// ":/webserver/" ("index.html", "message.html") and sent with the headers every page carries.
///
/// In a template, "{{strName}}" stands for the text strName of the Translator and "{{name}}" for a
/// value the page supplies; texts and file names are HTML-escaped, file names in links also
/// percent-encoded. Every address in a page starts with the base, "/<access code>/". GUI thread.
class WifiUploaderPages
{
public:
    /// The folder page: one row per file (name as a download link, size, date) and the upload form.
    static QByteArray folderPage(const QString &base, const QFileInfoList &files);
    /// A page with one message. Without a base (a request without the access code) it links
    /// nothing, not even the style sheet.
    static QByteArray messagePage(const QString &base, const QString &message);
    /// The style sheet (Bootstrap 3's CSS, compiled into the resources).
    static QByteArray styleSheet();

    /// Answers with an HTML page and ends the response.
    static void sendPage(HttpServerResponse *response, int status, const QByteArray &page);
    /// Answers with a message page.
    static void sendMessage(HttpServerResponse *response, int status, const QString &base, const QString &message);
};
