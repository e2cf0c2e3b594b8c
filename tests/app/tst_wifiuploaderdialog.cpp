#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/appmanager.h"
#include "app/settingsformtesting.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "online/wifiuploader.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "ui/buttonfield.h"
#include "ui/genericfieldlist.h"
#include "ui/intinputfield.h"
#include "ui/translator.h"

// The Wi-Fi uploader dialog with its uploader bound to 127.0.0.1: the fields, start and stop,
// a taken port, the port field, closing while running, and an upload through the page.
class TestWifiUploaderDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppManager> m_manager;
    GlobalSettings *m_settings = nullptr;
    QTemporaryDir m_folder;

    static constexpr int ADDRESS_LINE = 1;
    static constexpr int PORT_FIELD = 2;
    static constexpr int BUTTON = 3;

    // Opens the dialog and points its uploader at the loopback address and the test's folder.
    GenericFieldList *open()
    {
        GenericFieldList *form =
            openFieldEditDialog(m_manager.get(), "showWifiUploaderDialog", Translator::instance()->strWifiUploader());
        if (WifiUploader *uploader = uploaderOf(form)) {
            uploader->setListenAddresses({QHostAddress(QHostAddress::LocalHost)});
            uploader->setFolder(m_folder.path());
        }
        return form;
    }

    static WifiUploader *uploaderOf(const GenericFieldList *form)
    {
        return form ? form->findChild<WifiUploader *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

    static QString addressLine(const QString &status)
    {
        return Translator::instance()->strAddress() + QStringLiteral(": ") + status;
    }

    static void click(GenericFieldList *form) { emit qobject_cast<ButtonField *>(form->at(BUTTON))->clicked(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()),
                 "run through CTest: the test writes the settings store");
        QVERIFY(m_folder.isValid());
        qRegisterMetaType<GenericFieldList *>();
        m_settings = GlobalSettings::instance();
        m_manager = std::make_unique<AppManager>();
    }

    // Any free port, chosen by the system at each start.
    void init() { m_settings->set_wifiServerPort(0); }

    void cleanupTestCase()
    {
        m_manager.reset();
        delete GlobalSettings::instance();
    }

    void newDialogIsIdle()
    {
        m_settings->set_wifiServerPort(2000);
        std::unique_ptr<GenericFieldList> form(open());
        QVERIFY(form);
        Translator *texts = Translator::instance();
        QCOMPARE(form->count(), 4);
        const QList<QPair<QString, GenericField::FieldType>> expected{
            {texts->strFP_WifiUploadInfo(), GenericField::FT_InfoText},
            {addressLine(QStringLiteral("-")), GenericField::FT_Generic},
            {texts->strPort(), GenericField::FT_IntInput},
            {texts->strStart(), GenericField::FT_Button}};
        for (int row = 0; row < expected.size(); ++row) {
            QCOMPARE(form->at(row)->label(), expected.at(row).first);
            QCOMPARE(form->at(row)->fieldType(), expected.at(row).second);
            QCOMPARE(form->at(row)->section(), QString());
        }
        auto *port = qobject_cast<IntInputField *>(form->at(PORT_FIELD));
        QVERIFY(port);
        QCOMPARE(port->value(), 2000);
        QCOMPARE(port->minimum(), 1);
        QCOMPARE(port->maximum(), 64000);

        WifiUploader *uploader = uploaderOf(form.get());
        QVERIFY(uploader);
        QCOMPARE(uploader->serverState(), WifiUploader::ST_Idle);
    }

    // The labels change within the start and the stop.
    void startAndStop()
    {
        std::unique_ptr<GenericFieldList> form(open());
        QVERIFY(form);
        WifiUploader *uploader = uploaderOf(form.get());
        Translator *texts = Translator::instance();

        click(form.get());
        QCOMPARE(uploader->serverState(), WifiUploader::ST_Running);
        const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(uploader->serverPort());
        QVERIFY2(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(address) + "[0-9a-z]{8}/$")
                     .match(uploader->statusString())
                     .hasMatch(),
                 qPrintable(uploader->statusString()));
        QCOMPARE(form->at(ADDRESS_LINE)->label(), addressLine(uploader->statusString()));
        QCOMPARE(form->at(BUTTON)->label(), texts->strStop());

        click(form.get());
        QCOMPARE(uploader->serverState(), WifiUploader::ST_Idle);
        QCOMPARE(form->at(ADDRESS_LINE)->label(), addressLine(texts->strIdle()));
        QCOMPARE(form->at(BUTTON)->label(), texts->strStart());
    }

    void takenPortKeepsStart()
    {
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost));
        m_settings->set_wifiServerPort(occupant.serverPort());
        std::unique_ptr<GenericFieldList> form(open());
        QVERIFY(form);
        QSignalSpy buttonLabel(form->at(BUTTON), &GenericField::labelChanged);

        QTest::ignoreMessage(
            QtWarningMsg, qPrintable(QStringLiteral("Failed to start server on port %1.").arg(occupant.serverPort())));
        click(form.get());
        QCOMPARE(uploaderOf(form.get())->serverState(), WifiUploader::ST_Idle);
        QCOMPARE(form->at(ADDRESS_LINE)->label(), addressLine(Translator::instance()->strWifiUploaderStartError()));
        QCOMPARE(form->at(BUTTON)->label(), Translator::instance()->strStart());
        QCOMPARE(buttonLabel.count(), 0);
    }

    void portFieldStoresAtOnce_data()
    {
        QTest::addColumn<int>("port");
        QTest::newRow("lowest") << 1;
        QTest::newRow("highest") << 64000;
    }

    void portFieldStoresAtOnce()
    {
        QFETCH(int, port);
        m_settings->set_wifiServerPort(2000);
        std::unique_ptr<GenericFieldList> form(open());
        QVERIFY(form);
        auto *field = qobject_cast<IntInputField *>(form->at(PORT_FIELD));
        QSignalSpy changes(m_settings, &GlobalSettings::wifiServerPortChanged);

        QVERIFY(editField(field, port));
        QCOMPARE(m_settings->wifiServerPort(), port);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().first().toInt(), port);

        // The field sends the value the setting already holds: nothing is written.
        m_settings->set_wifiServerPort(2000);
        changes.clear();
        QVERIFY(editField(field, 2000));
        QCOMPARE(changes.count(), 0);
    }

    void closingWhileRunningFreesThePort_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << true;
        QTest::newRow("cancel") << false;
    }

    void closingWhileRunningFreesThePort()
    {
        QFETCH(bool, save);
        QPointer<GenericFieldList> form(open());
        QVERIFY(form);
        QPointer<WifiUploader> uploader(uploaderOf(form));
        click(form);
        QCOMPARE(uploader->serverState(), WifiUploader::ST_Running);
        const quint16 port = uploader->serverPort();

        QCOMPARE(closeForm(form, save), 1);
        TRY_VERIFY(!uploader);
        TRY_VERIFY(!form);
        QTcpServer next;
        QVERIFY2(next.listen(QHostAddress::LocalHost, port), qPrintable(next.errorString()));
    }

    // The page's upload form, as a browser posts it: the file lands in the served folder and
    // nothing is imported.
    void uploadLandsInTheFolder()
    {
        std::unique_ptr<GenericFieldList> form(open());
        QVERIFY(form);
        WifiUploader *uploader = uploaderOf(form.get());
        click(form.get());
        QCOMPARE(uploader->serverState(), WifiUploader::ST_Running);
        const int mapsBefore = m_manager->mapManager()->mapFileListSource()->count();

        const QByteArray content("uploaded map bytes\r\n--not a boundary");
        auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QVariant(QStringLiteral("form-data; name=\"file\"; filename=\"alps.map\"")));
        part.setHeader(QNetworkRequest::ContentTypeHeader, QVariant(QStringLiteral("application/octet-stream")));
        part.setBody(content);
        multiPart->append(part);
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest request(QUrl(uploader->statusString() + QStringLiteral("upload")));
        QNetworkReply *reply = network.post(request, multiPart);
        multiPart->setParent(reply);
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 20000);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QVERIFY2(status < 400, qPrintable(QString::number(status) + reply->errorString()));
        reply->deleteLater();

        QFile uploaded(QDir(m_folder.path()).filePath(QStringLiteral("alps.map")));
        QVERIFY(uploaded.open(QIODevice::ReadOnly));
        QCOMPARE(uploaded.readAll(), content);
        QCoreApplication::processEvents();
        QCOMPARE(m_manager->mapManager()->mapFileListSource()->count(), mapsBefore);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QApplication app(argc, argv);
    TestWifiUploaderDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wifiuploaderdialog.moc"
