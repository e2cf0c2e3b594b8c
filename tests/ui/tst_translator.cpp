#include <QFile>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include "support/texttable.h"

#include "support/testpaths.h"
#include "ui/translator.h"

namespace {

QStringList ownPropertyNames(const QMetaObject *meta)
{
    QStringList names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    return names;
}

} // namespace

class TestTranslator : public QObject
{
    Q_OBJECT

private:
    QTranslator m_testCatalogue;
    QVector<TextTableRow> m_rows;

    void installTestCatalogue() { QVERIFY(QCoreApplication::installTranslator(&m_testCatalogue)); }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QVERIFY(m_testCatalogue.load(testpaths::build(VORDANTHIS_TEST_CATALOGUE)));
        m_rows = readTextTable(testpaths::source(VORDANTHIS_TEXT_TABLE));
        QVERIFY(!m_rows.isEmpty());
    }

    void cleanup()
    {
        QCoreApplication::removeTranslator(&m_testCatalogue);
        Translator::instance()->retranslate();
    }

    void englishTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << "strError"
                               << "Error";
        QTest::newRow("dialog button") << "strCancel"
                                       << "Cancel";
        QTest::newRow("with comment") << "strMore"
                                      << "More";
        QTest::newRow("short form") << "strSecond"
                                    << "Sec.";
        QTest::newRow("placeholder") << "strErrorDeletingFile"
                                     << "Error while deleting file '%1'.";
        QTest::newRow("placeholder in parentheses") << "strUploadingData"
                                                    << "Uploading data (%1)";
        QTest::newRow("abbreviation") << "strAscending"
                                      << "asc.";
        QTest::newRow("typo kept") << "strRouteSearchInfo"
                                   << "Select two or more points on the map (the markers are dragable) using the '+' "
                                      "button. Then press the search symbol to start route search.";
        QTest::newRow("line breaks and braces")
            << "strOnlineMapUrlInfoText"
            << "Depending on the online map type different placeholders are used.\nOnline maps:\n{x}/{y}/{z} "
               "represent the tile coordinates. \nWMS maps:\n{minlon}/{maxlat}/{maxlon}/{minlat} hold the top-left and "
               "bottom-right coordinates of the requested bounding box.\n{ts} holds the requested tile size.";
        QTest::newRow("category") << "strMapsforgeShadingAlgorithm_Diffuse"
                                  << "Diffuse (slower)";
        QTest::newRow("last of the first half") << "strAddAllAsBookmark"
                                                << "Add all to bookmarks";
        QTest::newRow("first of the second half") << "strLimitToVisibleRegion"
                                                  << "Limit to visible region";
        QTest::newRow("last") << "strCoordinateProjectionNotFound"
                              << "The given coordinate projection was not found.";
    }
    void englishTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QVariant value = Translator::instance()->property(name.toLatin1().constData());
        QVERIFY2(value.isValid(), qPrintable(name));
        QCOMPARE(value.toString(), expected);
    }

    void degreeSignAndEmptyLineKept()
    {
        const QString text = Translator::instance()->strCustomLiveTrackingVariablesInfoText();
        QVERIFY(text.contains(QStringLiteral("(") + QChar(0x00B0) + QStringLiteral("C)")));
        QVERIFY(text.contains(QStringLiteral("seconds.\n\nSending variables:\n")));
        QVERIFY(text.contains(QStringLiteral("humidtiy(%)")));
        QVERIFY(text.endsWith(QStringLiteral("'{steps}': steps")));
        QCOMPARE(text.count(QLatin1Char('\n')), 20);
    }

    void everyTextOfTheTable()
    {
        QCOMPARE(m_rows.size(), 743);
        const Translator *translator = Translator::instance();
        QStringList tableNames;
        for (const TextTableRow &row : qAsConst(m_rows)) {
            tableNames << row.name;
            QCOMPARE(translator->property(row.name.toLatin1().constData()).toString(), row.text);
        }
        QCOMPARE(ownPropertyNames(&Translator::staticMetaObject), tableNames);
    }

    void commentsFromTheTable()
    {
        QStringList commented;
        for (const TextTableRow &row : qAsConst(m_rows)) {
            if (!row.comment.isEmpty())
                commented << row.name;
        }
        QCOMPARE(commented, QStringList({"strMore",
                                         "strRequiredFieldMissing",
                                         "strTrackChangesNotSaved",
                                         "strTrackPointsNotRead",
                                         "strTrackNotDeleted",
                                         "strTrackNotCloned",
                                         "strRecordingPointsNotSaved",
                                         "strKiloCalories",
                                         "strMillibar",
                                         "strHour",
                                         "strMinute",
                                         "strSecond",
                                         "strMillisecond",
                                         "strFiles",
                                         "strView",
                                         "strUp",
                                         "strDown",
                                         "strElevationFilesNotInFolder",
                                         "strErrorDownloadingFileCause",
                                         "strStyleDownloadAddressNotSet",
                                         "strStyleDownloadAddress",
                                         "strPoiFileNotReadable",
                                         "strMapTilesNotLoaded",
                                         "strOverlayNotLoaded",
                                         "strFailureHostNotFound",
                                         "strFailureConnectionRefused",
                                         "strFailureTimeout",
                                         "strFailureHttpError",
                                         "strFailureServerError",
                                         "strFailureNoImage",
                                         "strFailureNetwork",
                                         "strFailureStalled",
                                         "strUnknownFileType",
                                         "strSavedTo",
                                         "strLiveTrackingNoAddress",
                                         "strLiveTrackingNoPositionSource",
                                         "strOwnServerAddressNotSet",
                                         "strTrackSharingAddressNotSet",
                                         "strDrinkingWaterAddressNotSet",
                                         "strErrorTooManyFiles"}));
    }

    void propertiesSignalsAndSlots()
    {
        const QMetaObject *meta = &Translator::staticMetaObject;
        QCOMPARE(QString::fromLatin1(meta->className()), QStringLiteral("Translator"));
        QCOMPARE(meta->superClass(), &QObject::staticMetaObject);
        QCOMPARE(meta->enumeratorCount() - meta->enumeratorOffset(), 0);
        const int count = meta->propertyCount() - meta->propertyOffset();
        QCOMPARE(count, 743);
        QCOMPARE(meta->methodCount() - meta->methodOffset(), 2 * count);
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QByteArray name = property.name();
            QVERIFY(name.startsWith("str"));
            QCOMPARE(property.type(), QVariant::String);
            QVERIFY(property.isReadable());
            QVERIFY(!property.isWritable());
            QVERIFY(!property.isConstant());
            QVERIFY(property.hasNotifySignal());
            const QMetaMethod notify = property.notifySignal();
            QCOMPARE(notify.methodSignature(), name + "Changed(QString)");
            QCOMPARE(notify.parameterNames(), QList<QByteArray>{name});
            const int slotIndex = meta->indexOfSlot("update_" + name + "(QString)");
            QVERIFY2(slotIndex >= 0, name.constData());
            const QMetaMethod slot = meta->method(slotIndex);
            QCOMPARE(slot.access(), QMetaMethod::Public);
            QCOMPARE(slot.returnType(), int(QMetaType::Bool));
            QCOMPARE(slot.parameterNames(), QList<QByteArray>{name});
        }
    }

    void languageSwitch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("translated");
        QTest::addColumn<int>("emitted");
        QTest::newRow("translated") << "strCancel"
                                    << "Abbrechen" << 1;
        QTest::newRow("same wording") << "strOk"
                                      << "Ok" << 0;
        QTest::newRow("looked up with its comment") << "strMore"
                                                    << "Weitere" << 1;
        QTest::newRow("placeholder kept") << "strUploadingData"
                                          << "Daten werden hochgeladen (%1)" << 1;
        QTest::newRow("shared text, first") << "strCompass"
                                            << "Kompass" << 1;
        QTest::newRow("shared text, second") << "strMapCompassVisible"
                                             << "Kompass" << 1;
        QTest::newRow("other context ignored") << "strError"
                                               << "Error" << 0;
        QTest::newRow("no translation") << "strClose"
                                        << "Close" << 0;
    }
    void languageSwitch()
    {
        QFETCH(QString, name);
        QFETCH(QString, translated);
        QFETCH(int, emitted);
        Translator *translator = Translator::instance();
        const QByteArray property = name.toLatin1();
        const QString english = translator->property(property).toString();
        QSignalSpy spy(translator, QByteArray("2") + property + "Changed(QString)");
        QVERIFY(spy.isValid());

        installTestCatalogue();
        translator->retranslate();
        QCOMPARE(translator->property(property).toString(), translated);
        QCOMPARE(spy.count(), emitted);
        if (emitted)
            QCOMPARE(spy.first().first().toString(), translated);

        translator->retranslate();
        QCOMPARE(spy.count(), emitted);

        QCoreApplication::removeTranslator(&m_testCatalogue);
        translator->retranslate();
        QCOMPARE(translator->property(property).toString(), english);
        QCOMPARE(spy.count(), 2 * emitted);
        if (emitted)
            QCOMPARE(spy.last().first().toString(), english);
    }

    void retranslateWithoutChangeEmitsNothing()
    {
        Translator translator;
        QSignalSpy cancel(&translator, &Translator::strCancelChanged);
        QSignalSpy last(&translator, &Translator::strCoordinateProjectionNotFoundChanged);
        translator.retranslate();
        translator.retranslate();
        QCOMPARE(cancel.count(), 0);
        QCOMPARE(last.count(), 0);
    }

    void constructorUsesInstalledLanguage()
    {
        installTestCatalogue();
        QObject parent;
        auto *translator = new Translator(&parent);
        QCOMPARE(translator->parent(), &parent);
        QCOMPARE(translator->strCancel(), QStringLiteral("Abbrechen"));
        QCOMPARE(translator->strClose(), QStringLiteral("Close"));
    }

    void updateSlot_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("changed");
        QTest::newRow("same text") << "Cancel" << false;
        QTest::newRow("other text") << "Stop" << true;
        QTest::newRow("empty text") << "" << true;
    }
    void updateSlot()
    {
        QFETCH(QString, value);
        QFETCH(bool, changed);
        Translator translator;
        QSignalSpy spy(&translator, &Translator::strCancelChanged);
        QCOMPARE(translator.update_strCancel(value), changed);
        QCOMPARE(translator.strCancel(), value);
        QCOMPARE(spy.count(), changed ? 1 : 0);
        translator.retranslate();
        QCOMPARE(translator.strCancel(), QStringLiteral("Cancel"));
        QCOMPARE(spy.count(), changed ? 2 : 0);
    }

    void unknownLanguageFallsBackToEnglish_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("swahili") << "sw";
        QTest::newRow("invalid") << "xx";
    }
    void unknownLanguageFallsBackToEnglish()
    {
        // The language selection loads into its one translator (which drops what it held) and
        // installs it only when the load succeeded; then it renews the texts.
        QFETCH(QString, language);
        QTranslator selection;
        QVERIFY(selection.load(testpaths::build(VORDANTHIS_TEST_CATALOGUE)));
        QVERIFY(QCoreApplication::installTranslator(&selection));
        Translator *translator = Translator::instance();
        translator->retranslate();
        QCOMPARE(translator->strCancel(), QStringLiteral("Abbrechen"));

        QVERIFY(!selection.load(QLocale(language), QStringLiteral("vordanthis"), QStringLiteral("_"),
                                QStringLiteral(":/translations")));
        translator->retranslate();
        QCOMPARE(translator->strCancel(), QStringLiteral("Cancel"));
        QCOMPARE(translator->strCompass(), QStringLiteral("Compass"));
    }

    void languageCatalogues_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("de") << "de"
                            << "Abbrechen";
        QTest::newRow("en") << "en"
                            << "Cancel";
        QTest::newRow("es") << "es"
                            << "Cancelar";
        QTest::newRow("fr") << "fr"
                            << "Annuler";
        QTest::newRow("it") << "it"
                            << "Annulla";
        QTest::newRow("nl") << "nl"
                            << "Annuleren";
        QTest::newRow("zh") << "zh" << QString::fromUtf8("\xE5\x8F\x96\xE6\xB6\x88");
    }
    void languageCatalogues()
    {
        QFETCH(QString, language);
        QFETCH(QString, cancel);
        QVERIFY(QFile::exists(QStringLiteral(":/translations/vordanthis_%1.qm").arg(language)));
        QTranslator catalogue;
        QVERIFY(catalogue.load(QLocale(language), QStringLiteral("vordanthis"), QStringLiteral("_"),
                               QStringLiteral(":/translations")));
        QVERIFY(QCoreApplication::installTranslator(&catalogue));
        Translator translator;
        QCoreApplication::removeTranslator(&catalogue);
        QCOMPARE(translator.strCancel(), cancel);
    }

    void englishCatalogueTranslatesNothing()
    {
        installTestCatalogue();
        Translator *translator = Translator::instance();
        translator->retranslate();
        QCoreApplication::removeTranslator(&m_testCatalogue);

        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/translations/vordanthis_en.qm")));
        QVERIFY(!english.isEmpty());
        QVERIFY(QCoreApplication::installTranslator(&english));
        translator->retranslate();
        for (const TextTableRow &row : qAsConst(m_rows)) {
            QCOMPARE(english.translate("Translator", row.text.toUtf8().constData(),
                                       row.comment.isEmpty() ? nullptr : row.comment.toUtf8().constData()),
                     row.text);
            QCOMPARE(translator->property(row.name.toLatin1().constData()).toString(), row.text);
        }
        QCoreApplication::removeTranslator(&english);
    }

    void instanceOutlivesNothing()
    {
        Translator *first = Translator::instance();
        QCOMPARE(Translator::instance(), first);
        QCOMPARE(first->parent(), nullptr);
        QPointer<Translator> guard(first);
        delete first;
        QVERIFY(guard.isNull());
        Translator *second = Translator::instance();
        QVERIFY(second);
        QCOMPARE(Translator::instance(), second);
        QCOMPARE(second->strCancel(), QStringLiteral("Cancel"));
    }
};

QTEST_GUILESS_MAIN(TestTranslator)
#include "tst_translator.moc"
