#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class AbstractManager;

/// The base of the readers of instruction files (map packages, action files) that the map
/// import hands over instead of importing them as maps, through the map manager's
/// actionParserCreated signal.
///
/// Lifecycle: created without parent; the application manager connects processingFinished
/// to its clean-up (removeParserFile, then deleteLater) and calls execute with itself; the
/// parser emits processingFinished once it has nothing more to do. GUI thread only.
class AbstractActionParser : public QObject
{
    Q_OBJECT

public:
    explicit AbstractActionParser(QObject *parent = nullptr);
    ~AbstractActionParser() override;

    /// Reads the file and fills the parser; false when it is no file of this kind.
    virtual bool parse(const QString &filePath) = 0;

    /// Keeps the application manager, whose managers receive what the parser brings, then
    /// runs the parser's content and commands.
    void execute(AbstractManager *appManager);
    /// Deletes the parser's source files, and the file it parsed when that lies inside the
    /// data folder (a file the user keeps elsewhere is never touched).
    void removeParserFile();

    QString filePath() const { return m_filePath; }
    AbstractManager *appManager() const { return m_appManager; }

signals:
    /// The parser has nothing more to do.
    void processingFinished();

protected:
    virtual void deleteSourceFiles();
    virtual void processContent();
    virtual void processCommands();
    void setFilePath(const QString &filePath) { m_filePath = filePath; }

private:
    QPointer<AbstractManager> m_appManager;
    QString m_filePath;
};
