/*
 * Fetches one offer as JSON over HTTP, keeps its texts and sees that its picture is on the device.
 * startRequest leads to onRequestCallBack, then to setLinkOfferData, which starts a download if
 * the picture is missing, and RequestCompleted ends that. m_error is the gate for the rest: the
 * offer counts as present just when it is 0.
 */
#include "logic/logicReward/LogicLinkOffer.h"

#include "engine/net/HttpClient.h"
#include "logic/logicUpdate/UpdateHelp.h"
#include "platform/Shell.h"
#include "util/FileUtils.h"
#include "util/Json.h"

#include <utility>

namespace {

constexpr std::chrono::seconds kTimeout{15};
constexpr int kIconAttempts = 2;

} // namespace

void LogicLinkOffer::reset() {
    m_error = kNoReply;
    m_offer = {};
}

void LogicLinkOffer::startRequest() {
    // Forgets the old picture at once, while the old offer stays until a new one arrives.
    m_iconPath.clear();
    m_iconTempPath.clear();
    engine::HttpClient& client = engine::HttpClient::instance();
    client.setTimeouts(kTimeout, kTimeout);
    client.send(
        {.url = AndroidLinkOfferUrl(), .onCompleted = [this](const auto& response) { onRequestCallBack(response); }});
}

void LogicLinkOffer::onRequestCallBack(const engine::HttpResponse& response) {
    const JsonDocument reply(response.body);
    // A failed or unreadable reply changes nothing, so after a reset m_error still says that there
    // is no offer.
    if (!response.succeeded || !reply.root()) {
        return;
    }
    m_error = reply.root()["error"].number().value_or(kNoReply);
    if (const JsonValue result = reply.root()["result"]; result && m_error == 0) {
        const auto text = [&](const char* key) { return result[key].text().value_or(""); };
        // Filled by position, so the order must match the fields of stLinkOfferData. A key missing
        // from the reply gives an empty text.
        setLinkOfferData({text("id"), text("title"), text("content"), text("img"), text("points"), text("point_name"),
                          text("target_app_sign"), text("click_url")});
    }
}

void LogicLinkOffer::setLinkOfferData(stLinkOfferData offer) {
    m_offer = std::move(offer);
    // "a/b/icon.png" gives "icon.png". Without a slash rfind returns npos, and adding 1 wraps to
    // 0, so the whole text is the name.
    const std::string name = m_offer.img.substr(m_offer.img.rfind('/') + 1);
    if (name.find(".png") == std::string::npos) {
        return;
    }
    m_iconPath = UpdateHelp::getWritableFile(UpdateHelp::kFiles, name);
    // The download goes to a temporary name and is renamed when complete; otherwise a half-written
    // file would pass the check below next time.
    m_iconTempPath = UpdateHelp::getWritableFile(UpdateHelp::kFiles, "temp_" + name);
    if (!FileUtils::isFileExist(m_iconPath)) {
        CDownHelp::addNewRequestResume(m_offer.img, m_iconTempPath, false, *this, kIconAttempts);
    }
}

void LogicLinkOffer::RequestCompleted(bool ok) {
    if (ok) {
        UpdateHelp::renameFile(m_iconTempPath, m_iconPath);
        fireEvent(kIconDownloaded);
    }
}

bool LogicLinkOffer::isTargetAppInstalled() const {
    return !isShowLinkOfferUrl() || AndroidIsTargetAppInstalled(m_offer.target_app_sign);
}

void LogicLinkOffer::gotoLinkUrl() const {
    if (!isTargetAppInstalled()) {
        AndroidOpenDialogURL(m_offer.click_url);
    }
}
