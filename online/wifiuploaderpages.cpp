#include "online/wifiuploaderpages.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include "genericonlinemap/utils.h"
#include "online/onlinelogging.h"
#include "platform/http/httpserverresponse.h"
#include "ui/translator.h"

static void registerWebserverResources()
{
    Q_INIT_RESOURCE(vordanthis_webserver);
}

namespace {

/// The resources of a static library are registered by the first page built.
QByteArray resource(const QString &name)
{
    static const bool registered = (registerWebserverResources(), true);
    Q_UNUSED(registered)
    QFile file(QStringLiteral(":/webserver/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcOnline).noquote() << "Missing web page resource" << name;
        return QByteArray();
    }
    return file.readAll();
}

/// The template with every "{{name}}" replaced: a text of the Translator for names starting
/// with "str", else the value given (already HTML).
QByteArray fill(const QString &templateName, const QHash<QString, QString> &values)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    const QString text = QString::fromUtf8(resource(templateName));
    QString page;
    page.reserve(text.size());
    int last = 0;
    QRegularExpressionMatchIterator it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        page += text.midRef(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        if (name.startsWith(QLatin1String("str"))) {
            const QVariant translated = Translator::instance()->property(name.toLatin1().constData());
            if (!translated.isValid())
                qCWarning(lcOnline).noquote() << "Web page" << templateName << "names an unknown text" << name;
            page += translated.toString().toHtmlEscaped();
        } else {
            page += values.value(name);
        }
        last = match.capturedEnd();
    }
    page += text.midRef(last);
    return page.toUtf8();
}

QString fileRow(const QString &base, const QFileInfo &file)
{
    const QString name = file.fileName();
    const QString link = base + QStringLiteral("files/") + QString::fromLatin1(QUrl::toPercentEncoding(name));
    return QStringLiteral(
               "        <tr><td><a href=\"%1\">%2</a></td><td class=\"text-right\">%3</td><td>%4</td></tr>\n")
        .arg(link.toHtmlEscaped(), name.toHtmlEscaped(), getFileSizeString(file.size()).toHtmlEscaped(),
             QLocale::c().toString(file.lastModified(), QStringLiteral("yyyy-MM-dd HH:mm")).toHtmlEscaped());
}

} // namespace

QByteArray WifiUploaderPages::folderPage(const QString &base, const QFileInfoList &files)
{
    QString rows;
    for (const QFileInfo &file : files)
        rows += fileRow(base, file);
    return fill(QStringLiteral("index.html"),
                {{QStringLiteral("base"), base.toHtmlEscaped()}, {QStringLiteral("rows"), rows}});
}

QByteArray WifiUploaderPages::messagePage(const QString &base, const QString &message)
{
    QHash<QString, QString> values{{QStringLiteral("message"), message.toHtmlEscaped()}};
    if (!base.isEmpty()) {
        const QString escapedBase = base.toHtmlEscaped();
        values.insert(QStringLiteral("styleSheetLink"),
                      QStringLiteral("<link rel=\"stylesheet\" href=\"%1style.css\">").arg(escapedBase));
        values.insert(QStringLiteral("backLink"),
                      QStringLiteral("<a class=\"btn btn-default\" href=\"%1\">%2</a>")
                          .arg(escapedBase, Translator::instance()->strBack().toHtmlEscaped()));
    }
    return fill(QStringLiteral("message.html"), values);
}

QByteArray WifiUploaderPages::styleSheet()
{
    static const QByteArray css = resource(QStringLiteral("bootstrap.min.css"));
    return css;
}

void WifiUploaderPages::sendPage(HttpServerResponse *response, int status, const QByteArray &page)
{
    response->setStatus(status);
    response->setHeader("Content-Type", "text/html; charset=utf-8");
    response->setHeader("Cache-Control", "no-store");
    response->setHeader("X-Content-Type-Options", "nosniff");
    response->setHeader("Referrer-Policy", "no-referrer");
    // The pages run no script and load nothing but their own style sheet.
    response->setHeader("Content-Security-Policy",
                        "default-src 'none'; style-src 'self'; form-action 'self'; frame-ancestors 'none'");
    response->end(page);
}

void WifiUploaderPages::sendMessage(HttpServerResponse *response, int status, const QString &base,
                                    const QString &message)
{
    sendPage(response, status, messagePage(base, message));
}
