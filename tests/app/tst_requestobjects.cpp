#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "app/filepickerobject.h"
#include "app/progressobject.h"
#include "app/qmlregistration.h"
#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "support/testwait.h"

namespace {

// What the dialogs of the user interface do with a request: read it, answer it.
const char *const DIALOGS = R"(
import QtQml 2.15
import vordanthis.ui 1.0
QtObject {
    property QuestionObject question
    property ProgressObject progress
    property TextInputObject textInput
    property FilePickerObject picker
    property string seen
    function answerQuestion(yes) {
        seen = question.title + "|" + question.message + "|" + (question.questionType === QuestionObject.QT_YesNo)
        question.finished(yes ? QuestionObject.R_Ok : QuestionObject.R_Cancel)
    }
    function showProgress() {
        seen = progress.title + "|" + progress.indeterminant + "|" + progress.cancelable + "|" + progress.progress
    }
    function cancelProgress() { progress.cancel() }
    function releaseProgress() { progress.readyForDelete() }
    function answerText(ok, text) {
        seen = textInput.title + "|" + textInput.inputText + "|" + textInput.placeholder
        textInput.finished(ok ? QuestionObject.R_Ok : QuestionObject.R_Cancel, text)
    }
    function pick(paths) {
        seen = picker.title + "|" + picker.selectionMode + "|" + picker.fileType
        picker.pickingFinished(paths)
    }
    function cancelPick() { picker.pickingFinished() }
}
)";

} // namespace

class TestRequestObjects : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerQmlTypes(); }

    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        QQmlComponent component(m_engine.get());
        component.setData(DIALOGS, QUrl());
        m_dialogs.reset(component.create());
        QVERIFY2(m_dialogs, qPrintable(component.errorString()));
    }

    void cleanup()
    {
        m_dialogs.reset();
        m_engine.reset();
    }

    void questionDefaults()
    {
        QuestionObject question(QStringLiteral("Delete"), QStringLiteral("Delete the track?"), this);
        QCOMPARE(question.title(), QStringLiteral("Delete"));
        QCOMPARE(question.message(), QStringLiteral("Delete the track?"));
        QCOMPARE(question.questionType(), QuestionObject::QT_OkCancel);
        QCOMPARE(question.parent(), this);
        QCOMPARE(int(QuestionObject::R_Ok), 0);
        QCOMPARE(int(QuestionObject::R_Cancel), 1);
    }

    void updateSlots_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");

        QTest::newRow("question title") << QByteArray("QuestionObject") << QByteArray("title") << QVariant("T2");
        QTest::newRow("question message") << QByteArray("QuestionObject") << QByteArray("message") << QVariant("M2");
        QTest::newRow("question type") << QByteArray("QuestionObject") << QByteArray("questionType")
                                       << QVariant::fromValue(QuestionObject::QT_YesNo);
        QTest::newRow("progress indeterminant")
            << QByteArray("ProgressObject") << QByteArray("indeterminant") << QVariant(false);
        QTest::newRow("progress cancelable")
            << QByteArray("ProgressObject") << QByteArray("cancelable") << QVariant(false);
        QTest::newRow("progress progress") << QByteArray("ProgressObject") << QByteArray("progress") << QVariant(0.25);
        QTest::newRow("text inputText") << QByteArray("TextInputObject") << QByteArray("inputText") << QVariant("Tour");
        QTest::newRow("text placeholder")
            << QByteArray("TextInputObject") << QByteArray("placeholder") << QVariant("Name");
    }

    void updateSlots()
    {
        QFETCH(QByteArray, className);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);

        std::unique_ptr<QuestionObject> object;
        if (className == "ProgressObject")
            object = std::make_unique<ProgressObject>(QStringLiteral("T"), QStringLiteral("M"));
        else if (className == "TextInputObject")
            object = std::make_unique<TextInputObject>(QStringLiteral("T"), QStringLiteral("M"));
        else
            object = std::make_unique<QuestionObject>(QStringLiteral("T"), QStringLiteral("M"));

        const QMetaObject *meta = object->metaObject();
        const QMetaProperty metaProperty = meta->property(meta->indexOfProperty(property));
        QVERIFY(metaProperty.isValid());
        QVERIFY(!metaProperty.isWritable());
        QSignalSpy spy(object.get(), metaProperty.notifySignal());
        const QMetaMethod slot = meta->method(meta->indexOfMethod(QMetaObject::normalizedSignature(
            ("update_" + property + '(' + metaProperty.typeName() + ')').constData())));
        QVERIFY(slot.isValid());
        for (bool expected : {true, false}) {
            bool result = !expected;
            QVERIFY(slot.invoke(object.get(), Qt::DirectConnection, Q_RETURN_ARG(bool, result),
                                QGenericArgument(metaProperty.typeName(), value.constData())));
            QCOMPARE(result, expected);
            QCOMPARE(spy.count(), 1);
        }
        QCOMPARE(object->property(property), value);
        QCOMPARE(spy.at(0).at(0), value);
    }

    void progressDefaults()
    {
        ProgressObject progress(QStringLiteral("Import"), QStringLiteral("Importing"));
        QCOMPARE(progress.indeterminant(), true);
        QCOMPARE(progress.cancelable(), true);
        QCOMPARE(progress.progress(), 0.0);
        QCOMPARE(progress.questionType(), QuestionObject::QT_OkCancel);
    }

    void questionAnsweredFromQml_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << true << int(QuestionObject::R_Ok);
        QTest::newRow("cancel") << false << int(QuestionObject::R_Cancel);
    }

    void questionAnsweredFromQml()
    {
        QFETCH(bool, yes);
        QFETCH(int, result);

        QPointer<QuestionObject> question = new QuestionObject(QStringLiteral("Quit"), QStringLiteral("Sure?"), this);
        question->update_questionType(QuestionObject::QT_YesNo);
        QList<int> answers;
        connect(question.data(), &QuestionObject::finished, this,
                [&](QuestionObject::Result answer) { answers << int(answer); });
        QSignalSpy destroyed(question.data(), &QObject::destroyed);
        m_dialogs->setProperty("question", QVariant::fromValue(question.data()));

        QVERIFY(QMetaObject::invokeMethod(m_dialogs.get(), "answerQuestion", Q_ARG(QVariant, yes)));
        QCOMPARE(m_dialogs->property("seen").toString(), QStringLiteral("Quit|Sure?|true"));
        QCOMPARE(answers, QList<int>{result});
        QVERIFY(question->isAnswered());

        // A second answer reaches nobody and deletes nothing twice.
        QVERIFY(QMetaObject::invokeMethod(m_dialogs.get(), "answerQuestion", Q_ARG(QVariant, !yes)));
        QCOMPARE(answers, QList<int>{result});
        question->deleteLater();
        TRY_VERIFY(question.isNull());
        QCOMPARE(destroyed.count(), 1);
        QVERIFY(m_dialogs->property("question").value<QObject *>() == nullptr);
    }

    void progressLivesUntilItsJobEnds()
    {
        QPointer<ProgressObject> progress =
            new ProgressObject(QStringLiteral("Download"), QStringLiteral("Maps"), this);
        QSignalSpy cancelled(progress.data(), &ProgressObject::cancel);
        QSignalSpy released(progress.data(), &ProgressObject::readyForDelete);
        QSignalSpy done(progress.data(), qOverload<>(&ProgressObject::finished));
        m_dialogs->setProperty("progress", QVariant::fromValue(progress.data()));

        progress->update_indeterminant(false);
        progress->update_progress(0.5);
        QVERIFY(QMetaObject::invokeMethod(m_dialogs.get(), "showProgress"));
        QCOMPARE(m_dialogs->property("seen").toString(), QStringLiteral("Download|false|true|0.5"));

        QVERIFY(QMetaObject::invokeMethod(m_dialogs.get(), "cancelProgress"));
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(QMetaObject::invokeMethod(m_dialogs.get(), "releaseProgress"));
        QCOMPARE(released.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(progress);

        // The owner of the job ends it; the object then goes, once.
        emit progress->finished();
        emit progress->finished();
        QCOMPARE(done.count(), 1);
        progress->deleteLater();
        TRY_VERIFY(progress.isNull());
    }

    void textInputAnsweredFromQml_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << true << int(QuestionObject::R_Ok);
        QTest::newRow("cancel") << false << int(QuestionObject::R_Cancel);
    }

    void textInputAnsweredFromQml()
    {
        QFETCH(bool, ok);
        QFETCH(int, result);

        QPointer<TextInputObject> input =
            new TextInputObject(QStringLiteral("Rename"), QStringLiteral("New name"), this);
        input->update_inputText(QStringLiteral("Old tour"));
        input->update_placeholder(QStringLiteral("Name"));
        QList<QPair<int, QString>> answers;
        connect(input.data(), qOverload<QuestionObject::Result, QString>(&TextInputObject::finished), this,
                [&](QuestionObject::Result answer, const QString &text) {
                    answers.append({int(answer), text});
                });
        int baseAnswers = 0;
        connect(input.data(), qOverload<QuestionObject::Result>(&QuestionObject::finished), this,
                [&](QuestionObject::Result) { ++baseAnswers; });
        m_dialogs->setProperty("textInput", QVariant::fromValue(input.data()));

        QVERIFY(QMetaObject::invokeMethod(m_dialogs.get(), "answerText", Q_ARG(QVariant, ok),
                                          Q_ARG(QVariant, QStringLiteral("New tour"))));
        QCOMPARE(m_dialogs->property("seen").toString(), QStringLiteral("Rename|Old tour|Name"));
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.at(0).first, result);
        QCOMPARE(answers.at(0).second, QStringLiteral("New tour"));
        QCOMPARE(baseAnswers, 0);

        QVERIFY(QMetaObject::invokeMethod(m_dialogs.get(), "answerText", Q_ARG(QVariant, ok),
                                          Q_ARG(QVariant, QStringLiteral("Again"))));
        QCOMPARE(answers.size(), 1);
        TRY_VERIFY(input.isNull());
    }

    void pickerAnsweredFromQml_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("two files") << QStringList{QStringLiteral("/d/a.gpx"), QStringLiteral("/d/b.gpx")};
        QTest::newRow("cancelled") << QStringList();
    }

    void pickerAnsweredFromQml()
    {
        QFETCH(QStringList, paths);

        QPointer<FilePickerObject> picker =
            FilePickerObject::create(QStringLiteral("Import tracks"), QStringLiteral("/d"),
                                     FilePickerObject::getTrackExtensions(true), FilePickerObject::FSM_Multi);
        picker->update_fileType(FilePickerObject::FT_Track);
        QList<QStringList> answers;
        connect(picker.data(), &FilePickerObject::pickingFinished, this,
                [&](const QStringList &result) { answers << result; });
        m_dialogs->setProperty("picker", QVariant::fromValue(picker.data()));

        if (paths.isEmpty())
            QVERIFY(QMetaObject::invokeMethod(m_dialogs.get(), "cancelPick"));
        else
            QVERIFY(QMetaObject::invokeMethod(m_dialogs.get(), "pick", Q_ARG(QVariant, paths)));
        QCOMPARE(answers, QList<QStringList>{paths});
        if (!paths.isEmpty())
            QCOMPARE(m_dialogs->property("seen").toString(), QStringLiteral("Import tracks|1|2"));
        QVERIFY(QMetaObject::invokeMethod(m_dialogs.get(), "cancelPick"));
        QCOMPARE(answers.size(), 1);
        TRY_VERIFY(picker.isNull());
    }

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_dialogs;
};

QTEST_MAIN(TestRequestObjects)
#include "tst_requestobjects.moc"
