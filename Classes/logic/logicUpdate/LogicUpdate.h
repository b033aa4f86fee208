// Brings the downloadable content up to date before the game data are loaded: the version file, then the data-table
// archive, then the list of on-demand packages. Downloads, reading, hashing and unpacking run on the task queue, one
// at a time; every decision and event is on the frame loop.
#pragma once

#include "logic/Logic.h"
#include "logic/logicUpdate/CAutoDown.h"
#include "logic/logicUpdate/CDownHelp.h"

#include <string>

enum E_UPDATE_EVENT { UPDATE_EVENT_PROGRESS = 0, UPDATE_EVENT_ERROR = 1 };

// What a progress event reports.
enum E_UPDATE_TYPE {
    UPDATE_STARTED = 0,
    UPDATE_VERSION_OBTAINED = 1,
    UPDATE_VERSION_READING = 2,
    UPDATE_VERSION_READ = 3,
    UPDATE_TABLES_NEEDED = 4,
    UPDATE_TABLES_GETTING = 5,
    UPDATE_TABLES_PRESENT = 6,
    UPDATE_TABLES_UNPACKING = 7,
    UPDATE_TABLES_UNPACKED = 8,
    UPDATE_LIST_NEEDED = 9,
    UPDATE_LIST_GETTING = 10,
    UPDATE_LIST_OBTAINED = 11,
    UPDATE_NOTHING_TO_DO = 12,
    UPDATE_FINISHED = 13,
    UPDATE_DOWNLOAD_COMPLETED = 15,
};

// What an error event reports.
enum UpdateError { UPDATE_ERROR_DOWNLOAD = 0, UPDATE_ERROR_VERSION_LIST = 1, UPDATE_ERROR_UNPACK = 2 };

struct EventUpdate : EventArgs {
    explicit EventUpdate(int step) : step(step) {}

    int step; // an E_UPDATE_TYPE, or an UpdateError
};

class LogicUpdate : public Logic<LogicUpdate>, private CDownHelpListener {
public:
    LogicUpdate();

    void reset() override { clear(); }
    void destory() override;

    // One update at a time; it ends with an error event, UPDATE_NOTHING_TO_DO or UPDATE_FINISHED.
    void startUploader();
    // Of the current download, in percent.
    int getProgress() const { return m_progress; }

private:
    enum class Download { None, VersionFile, DownloadList, TableArchive };
    enum class Archive { Missing, Present, Corrupt, UnpackFailed, Unpacked };

    void RequestCompleted(bool ok) override;
    void RequestProcess(double total, double done) override;

    void clear();
    void addFilePath();
    void report(E_UPDATE_TYPE step);
    void fail(UpdateError error);
    void finish(E_UPDATE_TYPE step);
    void queueTask(void (LogicUpdate::*step)(), void (LogicUpdate::*process)());
    void download(Download what, const std::string& url, const std::string& path);

    void stepGetVersionXml();
    void processGetVersionXml();
    void stepCheckVersionXml();
    void safeCheckLocalXml();
    void processCheckVersionXml();
    bool checkCsvVersion() const;

    void stepGetCsv();
    void processGetCsv();
    void startUnzipCsv();
    void stepUnzipCsv();
    void processUnzipCsv();

    bool checkDownVersion() const;
    void updateDownloadList(E_UPDATE_TYPE ifCurrent);
    void stepGetDownXml();
    void processGetDownXml();

    CAutoDown m_serverList;
    CAutoDown m_clientList;
    Download m_download = Download::None;
    std::string m_archivePath;
    Archive m_archive = Archive::Missing;
    int m_progress = 0;
};
