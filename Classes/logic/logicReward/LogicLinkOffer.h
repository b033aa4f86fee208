// One offer from the offer service, to install another app for a reward. It is fetched at sign-in, with its picture.
#pragma once

#include "logic/Logic.h"
#include "logic/logicUpdate/CDownHelp.h"

#include <string>

namespace engine {
struct HttpResponse;
}

// Named after the keys of the service's reply.
struct stLinkOfferData {
    std::string id;
    std::string title;
    std::string content;
    std::string img;
    std::string points;
    std::string point_name;
    std::string target_app_sign;
    std::string click_url;
};

class LogicLinkOffer : public Logic<LogicLinkOffer>, private CDownHelpListener {
public:
    enum Event { kIconDownloaded = 0 };

    void init() override { reset(); }
    void reset() override;

    void startRequest();
    bool isShowLinkOfferUrl() const { return m_error == 0; }
    // Also true while there is no offer.
    bool isTargetAppInstalled() const;
    void gotoLinkUrl() const;

    const stLinkOfferData& getOffer() const { return m_offer; }
    // Empty for an offer without a usable picture. The file is there once it has been downloaded.
    const std::string& getIconPath() const { return m_iconPath; }

private:
    static constexpr int kNoReply = -1;

    void onRequestCallBack(const engine::HttpResponse& response);
    void setLinkOfferData(stLinkOfferData offer);
    void RequestCompleted(bool ok) override;

    stLinkOfferData m_offer;
    int m_error = kNoReply;
    std::string m_iconPath;
    std::string m_iconTempPath;
};
