#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class AbstractManager;
class ActionParserTargets;
class FileDownloader;
struct FileDownloadInfo;

/// The base of the readers of instruction files (map packages, action files) that the map
/// import hands over instead of importing them as maps, through the map manager's
/// actionParserCreated signal.
///
/// Lifecycle: created without parent by create; the application manager connects
/// processingFinished to its clean-up (removeParserFile, then deleteLater), sets the targets
/// and calls execute with itself; the parser emits processingFinished once it has nothing
/// more to do. GUI thread only.
///
/// Life of the command list (the base processCommands): the commands run one after another,
/// each a download by a FileDownloader of its own (a child of the parser) into the fixed
/// folder of its destination. When a file has arrived, its after-actions go to the targets and
/// the next command starts; the imports run on without the parser waiting for them. A cancel
/// or a failed download (the downloader has shown its message) drops the remaining commands.
/// A command whose source is no http or https address is skipped with a warning: the file
/// comes from outside and must not make the program copy local files into its data folder.
class AbstractActionParser : public QObject
{
    Q_OBJECT

public:
    /// Where a command's file goes and how it is used.
    enum DestinationType : int {
        DT_Maps = 0,
        DT_Poi = 1,
        DT_Elevation = 2,
        DT_Styles = 3
    };
    Q_ENUM(DestinationType)

    /// Steps asked for once a command's file has arrived.
    enum AfterAction : int {
        AA_Extract = 0,
        AA_DeleteSource = 1,
        AA_RefreshMap = 2,
        AA_RefreshOverlayMap = 3,
        AA_LoadOverlay = 4
    };
    Q_ENUM(AfterAction)

    /// One download of an action file.
    struct ActionCommand {
        QString source;                        ///< URL of the file to download
        DestinationType destination = DT_Maps; ///< where the file goes and how it is used
        QList<AfterAction> after;              ///< in file order, duplicates kept
    };

    explicit AbstractActionParser(QObject *parent = nullptr);
    ~AbstractActionParser() override;

    /// Makes the parser of map packages, which lives in a library above this one.
    using PackageParserFactory = std::function<AbstractActionParser *()>;

    /// The parser for an action file, which has parsed it; null when the file is none (the
    /// import then treats it as a map file). The caller owns the parser. A map package
    /// (".vpkg") gets the parser of the registered package factory, none without one.
    static AbstractActionParser *create(const QString &filePath);
    /// Registers the maker of the map package parser (an empty function removes it). The
    /// application manager registers it at start. GUI thread only.
    static void setPackageParserFactory(const PackageParserFactory &factory);
    static bool hasPackageParserFactory();

    /// Reads the file and fills the parser; false when it is no file of this kind.
    virtual bool parse(const QString &filePath) = 0;

    /// Keeps the application manager, which shows the downloads' messages and progress, then
    /// runs the parser's content and commands.
    void execute(AbstractManager *appManager);
    /// Deletes the parser's source files, and the file it parsed when that lies inside the
    /// data folder (a file the user keeps elsewhere is never touched).
    void removeParserFile();

    /// Receives the downloaded files; without targets the files stay in their folders and
    /// each after-action is logged and dropped. Must outlive the parser.
    void setTargets(ActionParserTargets *targets) { m_targets = targets; }
    ActionParserTargets *targets() const { return m_targets; }

    QString filePath() const { return m_filePath; }
    AbstractManager *appManager() const;
    /// The commands still to run, in file order.
    QList<ActionCommand> commands() const { return m_commands; }

signals:
    /// The parser has nothing more to do.
    void processingFinished();

protected:
    virtual void deleteSourceFiles();
    virtual void processContent();
    virtual void processCommands();
    void setFilePath(const QString &filePath) { m_filePath = filePath; }
    void setCommands(const QList<ActionCommand> &commands) { m_commands = commands; }

private:
    /// The download of a command: its fixed folder and kind tag by destination.
    static FileDownloadInfo downloadInfoFor(const ActionCommand &command);
    void onDownloadFinished(FileDownloader *downloader, const FileDownloadInfo &info, const ActionCommand &command,
                            const QString &path);
    void onDownloadCanceled(FileDownloader *downloader);

    QPointer<AbstractManager> m_appManager;
    ActionParserTargets *m_targets = nullptr;
    QString m_filePath;
    QList<ActionCommand> m_commands;
};
