// Fetches the picture packages that a scene needs and the client does not ship with, one after another, while the
// map-loading scene waits. Each is unpacked into the "map" search path and handed to the scene's resource loader.
#pragma once

#include "logic/Logic.h"
#include "logic/logicUpdate/CAutoDown.h"
#include "logic/logicUpdate/CDownHelp.h"

#include <deque>
#include <set>
#include <string>
#include <utility>

namespace engine {
enum class PixelFormat;
}

struct EventAutoDownProcess : EventArgs {
    EventAutoDownProcess(int done, int total, std::string url) : done(done), total(total), url(std::move(url)) {}

    int done;
    int total;
    std::string url;
};

class LogicAutoDown : public Logic<LogicAutoDown>, private CDownHelpListener {
public:
    enum Event {
        kBatchStarted = 0,
        kBatchOver = 1,
        kProgressChanged = 2,
        kFetchingPackage = 3, // EventAutoDownProcess
    };

    void init() override { clear(); }
    void reset() override { clear(); }
    void destory() override { clear(); }

    // Whether the package can be used now.
    bool isResDowned(const std::string& name);
    // False for a package that the server does not offer.
    bool pushRes(const std::string& name, engine::PixelFormat format);
    // Works through the queue, if anything is in it.
    void start();

    bool hasQueuedRes() const { return !m_queue.empty(); }
    // Of the current download, in percent.
    int getProgress() const { return m_progress; }
    // Whether every package of the last batch arrived and unpacked.
    bool isSuccess() const { return m_success; }

    // Whether the entry's file has been downloaded to its full size.
    static bool checkDownInfo(const AutoDownInfo* info);
    static void delUpdateFile(const AutoDownInfo* info);

private:
    struct Package {
        AutoDownInfo info;
        engine::PixelFormat format;
    };

    void RequestCompleted(bool ok) override;
    void RequestProcess(double total, double done) override;

    void clear();
    void lazyInit();
    void downRes();
    bool startDownload(const AutoDownInfo& info);
    void finishFrontPackage(bool downloaded);
    bool doUnzipPkg(const AutoDownInfo& info);
    static void handToLoader(const std::string& name, engine::PixelFormat format);

    CAutoDown m_downloadedList;
    CAutoDown m_serverList;
    bool m_listsLoaded = false;
    std::set<std::string> m_unpackedNames;
    std::deque<Package> m_queue;
    std::string m_downloadingName; // empty while no download is under way
    int m_batchSize = 0;
    int m_progress = 0;
    bool m_success = true;
};
