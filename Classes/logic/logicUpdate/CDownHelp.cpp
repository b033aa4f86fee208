/*
 * Hands a download to the HTTP client with callbacks that hold the path by value and the listener
 * by reference.
 */
#include "logic/logicUpdate/CDownHelp.h"

#include "engine/net/HttpClient.h"
#include "util/FileUtils.h"

void CDownHelp::addNewRequestResume(const std::string& url, const std::string& path, bool resume,
                                    CDownHelpListener& listener, int attempts) {
    const auto onHttpRequestCompleted = [path, &listener](const engine::HttpResponse& response) {
        // Deleted before the listener hears of it, so a follow-up download started from
        // RequestCompleted finds no remains.
        if (!response.succeeded)
            FileUtils::deleteFile(path);
        listener.RequestCompleted(response.succeeded);
    };
    const auto onHttpRequestProcess = [&listener](double total, double done) { listener.RequestProcess(total, done); };

    FileUtils::makeDirPath(path);
    engine::HttpClient::instance().send({url, path, resume, attempts, onHttpRequestCompleted, onHttpRequestProcess});
}
