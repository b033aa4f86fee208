#include "logic/logicUpdate/LogicAutoDown.h"

#include "engine/io/FileSystem.h"
#include "logic/logicRes/LogicRes.h"
#include "logic/logicUpdate/UpdateHelp.h"
#include "util/FileUtils.h"
#include "util/ResLoader.h"

#include <algorithm>

namespace {

constexpr int kAttempts = 10;

bool isOnDisk(const std::string& page) {
    return engine::FileSystem::instance().exists(page + ".plist") &&
           ResLoader::getImageFormat(page) != ResLoader::kNoImage;
}

// What a failed unpacking left of the page would hide the copy that the content ships with, if any.
void removeUnpackedCopy(const std::string& page) {
    if (!UpdateHelp::namesAFileBelow(page))
        return;
    engine::FileSystem& files = engine::FileSystem::instance();
    const std::string folder = UpdateHelp::getWritableFile(UpdateHelp::kScene, "");
    const auto removeFromFolder = [&](const std::string& path) {
        const bool removed = path.starts_with(folder) && FileUtils::deleteFile(path);
        files.purgeCache();
        return removed;
    };
    removeFromFolder(files.fullPath(page + ".plist"));
    // The picture may be there in more than one kind: each removal uncovers the next, until none is left here.
    bool removed = true;
    while (removed)
        removed = removeFromFolder(ResLoader::getExtensionName(page));
}

} // namespace

void LogicAutoDown::clear() {
    m_listsLoaded = false;
    m_downloadedList.clear();
    m_serverList.clear();
    m_unpackedNames.clear();
    m_queue.clear();
    m_progress = 0;
    m_success = true;
}

void LogicAutoDown::lazyInit() {
    if (std::exchange(m_listsLoaded, true))
        return;
    m_downloadedList.initXml(UpdateHelp::getWritableFile(UpdateHelp::kFiles, UpdateHelp::kDownXml));
    if (m_downloadedList.empty())
        m_downloadedList.flush();
    if (!UpdateHelp::isLocalDownXmlNewest() || !m_serverList.initXml(std::string(UpdateHelp::kDownXml)))
        m_serverList.initXml(UpdateHelp::getWritableFile(UpdateHelp::kUpdate, UpdateHelp::kDownXml));
}

bool LogicAutoDown::isResDowned(const std::string& name) {
    lazyInit();
    if (const AutoDownInfo* downloaded = m_downloadedList.getInfoByKey(name))
        return !m_serverList.isNewVersion(downloaded, false);
    // Files in "map" that the downloaded list does not know are what a failed or interrupted unpacking left.
    const std::string atlas = engine::FileSystem::instance().fullPath(name + ".plist");
    return !atlas.empty() &&
           !(m_serverList.getInfoByKey(name) && atlas.starts_with(UpdateHelp::getWritableFile(UpdateHelp::kScene, "")));
}

bool LogicAutoDown::pushRes(const std::string& name, engine::PixelFormat format) {
    lazyInit();
    const AutoDownInfo* info = m_serverList.getInfoByKey(name);
    if (!info)
        return false;
    if (m_unpackedNames.contains(name))
        handToLoader(name, format);
    else if (std::ranges::none_of(m_queue, [&](const Package& queued) { return queued.info.name == name; }))
        m_queue.push_back({*info, format});
    return true;
}

void LogicAutoDown::start() {
    if (m_queue.empty())
        return;
    fireEvent(kBatchStarted);
    m_batchSize = static_cast<int>(m_queue.size());
    m_success = true;
    // A download that outlived its batch carries on with this one when it ends.
    if (m_downloadingName.empty())
        downRes();
}

void LogicAutoDown::downRes() {
    while (!m_queue.empty()) {
        const AutoDownInfo info = m_queue.front().info;
        const int done = std::max(m_batchSize - static_cast<int>(m_queue.size()), 0);
        fireEvent(kFetchingPackage, EventAutoDownProcess(done, m_batchSize, info.url));
        const bool downloaded = checkDownInfo(&info);
        if (!downloaded && startDownload(info))
            return;
        finishFrontPackage(downloaded);
    }
    fireEvent(kBatchOver);
}

bool LogicAutoDown::startDownload(const AutoDownInfo& info) {
    const auto path = UpdateHelp::getDownloadPath(info.url);
    if (!path)
        return false;
    // A shorter file is the start of an earlier download.
    if (FileUtils::getFileSize(*path) > info.size)
        FileUtils::deleteFile(*path);
    m_downloadingName = info.name;
    CDownHelp::addNewRequestResume(UpdateHelp::makePath(info.url, true), *path, true, *this, kAttempts);
    return true;
}

void LogicAutoDown::RequestCompleted(bool ok) {
    const std::string name = std::exchange(m_downloadingName, {});
    if (m_queue.empty())
        return;
    if (m_queue.front().info.name == name)
        finishFrontPackage(ok);
    downRes();
}

void LogicAutoDown::finishFrontPackage(bool downloaded) {
    const Package package = std::move(m_queue.front());
    m_queue.pop_front();
    m_progress = 0;
    const bool arrived = downloaded && checkDownInfo(&package.info);
    const bool unpacked = arrived && doUnzipPkg(package.info);
    if (arrived && !unpacked)
        removeUnpackedCopy(package.info.name);
    // A page that is there all the same, as the content ships it, is played from there. The downloaded list still
    // names what it had, so a later map that needs the page fetches it again.
    if (!unpacked && !isOnDisk(package.info.name))
        m_success = false;
    delUpdateFile(&package.info);
    handToLoader(package.info.name, package.format);
}

bool LogicAutoDown::doUnzipPkg(const AutoDownInfo& info) {
    if (!checkDownInfo(&info) ||
        !FileUtils::unZip(*UpdateHelp::getDownloadPath(info.url), UpdateHelp::getWritablePath(UpdateHelp::kScene)))
        return false;
    engine::FileSystem::instance().purgeCache();
    m_downloadedList.pushInfo(info);
    m_downloadedList.flush();
    m_unpackedNames.insert(info.name);
    return true;
}

void LogicAutoDown::handToLoader(const std::string& name, engine::PixelFormat format) {
    LogicRes::getSingleton()->getLoader().pushRes(name, format);
}

void LogicAutoDown::RequestProcess(double total, double done) {
    if (total < 1 || done < 1) {
        m_progress = 0;
        return;
    }
    const int percent = static_cast<int>(std::min(done, total) * 100 / total);
    if (std::exchange(m_progress, percent) != percent)
        fireEvent(kProgressChanged);
}

bool LogicAutoDown::checkDownInfo(const AutoDownInfo* info) {
    const auto path = info ? UpdateHelp::getDownloadPath(info->url) : std::nullopt;
    return path && UpdateHelp::checkFileByMd5(*path, info->md5, info->size, false);
}

void LogicAutoDown::delUpdateFile(const AutoDownInfo* info) {
    if (const auto path = info ? UpdateHelp::getDownloadPath(info->url) : std::nullopt)
        FileUtils::deleteFile(*path);
}
