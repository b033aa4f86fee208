// Asks the shell to show web pages, the market, the offer wall and the mail composer.
#pragma once

#include <string>

class WebHelperImpl {
public:
    virtual ~WebHelperImpl() = default;

    virtual void openURLDialog(const std::string& url) = 0;
    virtual void openURL(const std::string& url) = 0;
};

class WebHelperAndroidImpl final : public WebHelperImpl {
public:
    static WebHelperAndroidImpl* getInstance();

    void openURLDialog(const std::string& url) override;
    void openURL(const std::string& url) override;
};

class WebHelper {
public:
    // In the device's browser.
    static void OpenURL(const std::string& url);
    // In a dialog over the game.
    static void OpenURLDialog(const std::string& url);
    static void OpenTermsOfService();
    static void OpenPrivatePolicy();

    static void OpenMarket();
    static void MakeOffer();
    static void SendMail();

    // Pages whose addresses only the shell knows.
    static void PostFeedback();
    static void OpenBBS();
    static void PostLiveChat();
    static void PostPaymentLiveChat();
    static void PostFacebook();

private:
    static WebHelperImpl& impl();
};
