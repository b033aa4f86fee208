#include "logic/logicUpdate/LogicUpdate.h"

#include "engine/io/FileSystem.h"
#include "engine/net/TaskQueue.h"
#include "logic/logicUpdate/UpdateHelp.h"
#include "platform/PlatformConfig.h"
#include "util/FileUtils.h"
#include "util/NumberScan.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The two entries of a version list.
constexpr const char* kTablesEntry = "csv";
constexpr const char* kListEntry = "down";

constexpr int kAttempts = 2;
constexpr int kNoVersion = -1;
constexpr std::string_view kStagingFolder = "resource.new";

// An archive's name starts with its data version: "11.zip".
int getCsvVersion(std::string_view archive) {
    const std::size_t dot = archive.find('.');
    return dot == std::string_view::npos ? kNoVersion : scanInt(archive.substr(0, dot)).value_or(kNoVersion);
}

std::string downloadedFile(std::string_view name) {
    return UpdateHelp::getWritableFile(UpdateHelp::kUpdate, name);
}

bool matches(const std::string& path, const AutoDownInfo& entry, bool compareMd5) {
    return UpdateHelp::checkFileByMd5(path, entry.md5, entry.size, compareMd5);
}

// Returns where they were.
std::string deleteDownloadedTables() {
    std::string folder = UpdateHelp::getWritablePath(UpdateHelp::kResource);
    FileUtils::deleteFile(folder);
    engine::FileSystem::instance().purgeCache();
    return folder;
}

// Unpacks beside the old tables first, so that a bad archive, a full disk or a kill never leaves half of the new ones.
bool replaceTables(const std::string& archive) {
    const std::string staging = UpdateHelp::getWritablePath(kStagingFolder);
    if (FileUtils::clearFolder(staging) && FileUtils::unZip(archive, staging))
        return UpdateHelp::renameFile(staging, deleteDownloadedTables());
    FileUtils::deleteFile(staging);
    return false;
}

} // namespace

LogicUpdate::LogicUpdate() {
    // What an unpacking that was killed left behind: tens of megabytes, never read.
    FileUtils::deleteFile(UpdateHelp::appendPath(UpdateHelp::getWritePath(), kStagingFolder));
    addFilePath();
}

void LogicUpdate::destory() {
    engine::TaskQueue::instance().shutDown();
    clear();
}

void LogicUpdate::clear() {
    m_download = Download::None;
    m_progress = 0;
    m_serverList.clear();
    m_clientList.clear();
}

void LogicUpdate::addFilePath() {
    PlatformConfig::initialFilePaths();
}

void LogicUpdate::report(E_UPDATE_TYPE step) {
    fireEvent(UPDATE_EVENT_PROGRESS, EventUpdate(step));
}

void LogicUpdate::fail(UpdateError error) {
    fireEvent(UPDATE_EVENT_ERROR, EventUpdate(error));
}

void LogicUpdate::finish(E_UPDATE_TYPE step) {
    addFilePath();
    m_progress = 0;
    report(step);
}

void LogicUpdate::queueTask(void (LogicUpdate::*step)(), void (LogicUpdate::*process)()) {
    engine::TaskQueue::instance().post(std::bind_front(step, this), std::bind_front(process, this));
}

void LogicUpdate::download(Download what, const std::string& url, const std::string& path) {
    m_download = what;
    CDownHelp::addNewRequestResume(url, path, what == Download::TableArchive, *this, kAttempts);
}

void LogicUpdate::RequestCompleted(bool ok) {
    const Download completed = std::exchange(m_download, Download::None);
    if (!ok)
        return fail(UPDATE_ERROR_DOWNLOAD);

    report(UPDATE_DOWNLOAD_COMPLETED);
    switch (completed) {
    case Download::VersionFile: return processGetVersionXml();
    case Download::TableArchive: return startUnzipCsv();
    case Download::DownloadList: return processGetDownXml();
    case Download::None: break;
    }
}

void LogicUpdate::RequestProcess(double total, double done) {
    m_progress = total < 1 ? 0 : static_cast<int>(std::min(done, total) * 100 / total);
}

void LogicUpdate::startUploader() {
    clear();
    report(UPDATE_STARTED);
    stepGetVersionXml();
}

void LogicUpdate::stepGetVersionXml() {
    if (UpdateHelp::isLocalDownXmlNewest())
        return processGetVersionXml();
    download(Download::VersionFile, UpdateHelp::makePath(UpdateHelp::getVersionXmlUrl(), false),
             downloadedFile(UpdateHelp::kVersionXml));
}

void LogicUpdate::processGetVersionXml() {
    report(UPDATE_VERSION_OBTAINED);
    report(UPDATE_VERSION_READING);
    queueTask(&LogicUpdate::stepCheckVersionXml, &LogicUpdate::processCheckVersionXml);
}

void LogicUpdate::stepCheckVersionXml() {
    m_serverList.initXml(UpdateHelp::isLocalDownXmlNewest() ? std::string(UpdateHelp::kVersionXml)
                                                            : downloadedFile(UpdateHelp::kVersionXml));
    m_clientList.initXml(UpdateHelp::getWritableFile(UpdateHelp::kFiles, UpdateHelp::kVersionXml));
    safeCheckLocalXml();
}

// Downloaded tables count only while they are newer than the packaged ones, which a new client may have replaced.
void LogicUpdate::safeCheckLocalXml() {
    const AutoDownInfo* tables = m_clientList.getInfoByKey(kTablesEntry);
    const bool stale = !tables || getCsvVersion(tables->url) <= getCsvVersion(PlatformConfig::kCsvFile);
    if (stale) {
        deleteDownloadedTables();
        m_clientList.pushInfo({kTablesEntry, std::string(PlatformConfig::kCsvFile),
                               std::string(PlatformConfig::kCsvMd5), PlatformConfig::kCsvSize});
    }
    const bool listMissing = !m_clientList.getInfoByKey(kListEntry);
    if (listMissing)
        m_clientList.pushInfo({.name = kListEntry, .md5 = "0"});
    if (stale || listMissing)
        m_clientList.flush();
}

void LogicUpdate::processCheckVersionXml() {
    report(UPDATE_VERSION_READ);
    if (!m_serverList.getInfoByKey(kTablesEntry) || !m_serverList.getInfoByKey(kListEntry))
        return fail(UPDATE_ERROR_VERSION_LIST);
    if (!checkCsvVersion())
        return updateDownloadList(UPDATE_NOTHING_TO_DO);

    const std::string& archive = m_serverList.getInfoByKey(kTablesEntry)->url;
    const auto path = UpdateHelp::getDownloadPath(archive);
    if (!path)
        return fail(UPDATE_ERROR_DOWNLOAD);
    m_archivePath = *path;
    UpdateHelp::setCSVUrl(archive);
    report(UPDATE_TABLES_NEEDED);
    report(UPDATE_TABLES_GETTING);
    queueTask(&LogicUpdate::stepGetCsv, &LogicUpdate::processGetCsv);
}

bool LogicUpdate::checkCsvVersion() const {
    return getCsvVersion(m_clientList.getInfoByKey(kTablesEntry)->url) <
           getCsvVersion(m_serverList.getInfoByKey(kTablesEntry)->url);
}

void LogicUpdate::stepGetCsv() {
    const AutoDownInfo& entry = *m_serverList.getInfoByKey(kTablesEntry);
    m_archive = matches(m_archivePath, entry, true) ? Archive::Present : Archive::Missing;
    // A shorter file is the start of an earlier download.
    if (m_archive == Archive::Missing && FileUtils::getFileSize(m_archivePath) >= entry.size)
        FileUtils::deleteFile(m_archivePath);
}

void LogicUpdate::processGetCsv() {
    if (m_archive == Archive::Present)
        return startUnzipCsv();
    download(Download::TableArchive, UpdateHelp::makePath(UpdateHelp::getCSVUrl(), false), m_archivePath);
}

void LogicUpdate::startUnzipCsv() {
    report(UPDATE_TABLES_PRESENT);
    report(UPDATE_TABLES_UNPACKING);
    queueTask(&LogicUpdate::stepUnzipCsv, &LogicUpdate::processUnzipCsv);
}

void LogicUpdate::stepUnzipCsv() {
    if (matches(m_archivePath, *m_serverList.getInfoByKey(kTablesEntry), true)) {
        m_archive = replaceTables(m_archivePath) ? Archive::Unpacked : Archive::UnpackFailed;
    } else {
        m_archive = Archive::Corrupt;
        FileUtils::deleteFile(m_archivePath);
    }
}

void LogicUpdate::processUnzipCsv() {
    report(UPDATE_TABLES_UNPACKED);
    if (m_archive != Archive::Unpacked)
        return fail(m_archive == Archive::Corrupt ? UPDATE_ERROR_DOWNLOAD : UPDATE_ERROR_UNPACK);
    m_clientList.pushInfo(*m_serverList.getInfoByKey(kTablesEntry));
    m_clientList.flush();
    updateDownloadList(UPDATE_FINISHED);
}

bool LogicUpdate::checkDownVersion() const {
    const AutoDownInfo* entry = m_serverList.getInfoByKey(kListEntry);
    return !UpdateHelp::isLocalDownXmlNewest() &&
           (m_clientList.isNewVersion(entry, true) || !matches(downloadedFile(UpdateHelp::kDownXml), *entry, false));
}

void LogicUpdate::updateDownloadList(E_UPDATE_TYPE ifCurrent) {
    if (!checkDownVersion())
        return finish(ifCurrent);
    report(UPDATE_LIST_NEEDED);
    report(UPDATE_LIST_GETTING);
    stepGetDownXml();
}

void LogicUpdate::stepGetDownXml() {
    download(Download::DownloadList, UpdateHelp::makePath(UpdateHelp::kDownXml, true),
             downloadedFile(UpdateHelp::kDownXml));
}

void LogicUpdate::processGetDownXml() {
    report(UPDATE_LIST_OBTAINED);
    const AutoDownInfo& entry = *m_serverList.getInfoByKey(kListEntry);
    const std::string path = downloadedFile(UpdateHelp::kDownXml);
    if (!matches(path, entry, false)) {
        FileUtils::deleteFile(path);
        return fail(UPDATE_ERROR_DOWNLOAD);
    }
    m_clientList.pushInfo(entry);
    m_clientList.flush();
    finish(UPDATE_FINISHED);
}
