// The account operations of a platform, and their form for a shell that speaks platform/Shell.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AccountHelperImpl {
public:
    virtual ~AccountHelperImpl() = default;

    virtual void loginToVornik() = 0;
    virtual void loginAsGuest() = 0;
    virtual void notifyAccountLogin(int roleCount, int accountCreationTime) = 0;
    virtual void getGoogleAccount(std::vector<std::string>& out) = 0;
    virtual void bindGoogleAccount(const std::string& name) = 0;
    virtual void switchGoogleAccount(const std::string& name) = 0;
    virtual void bindFacebookAccount() = 0;
    virtual void switchFacebookAccount() = 0;
};

class AccountHelperAndroidImpl final : public AccountHelperImpl {
public:
    static AccountHelperAndroidImpl* getInstance();

    void loginToVornik() override;
    void loginAsGuest() override;
    void notifyAccountLogin(int roleCount, int accountCreationTime) override;
    void getGoogleAccount(std::vector<std::string>& out) override;
    void bindGoogleAccount(const std::string& name) override;
    void switchGoogleAccount(const std::string& name) override;
    void bindFacebookAccount() override;
    void switchFacebookAccount() override;

    // The shell's answers, on any thread. Each reaches the game on the frame loop, in order.
    static void nativeLoginOKCallBack(std::uint64_t id, const std::string& key, bool bound, const std::string& name,
                                      int channel);
    // The game then starts over, and the new account arrives by the usual sign-in.
    static void nativeLoginThirdPartyOKCallBack(std::uint64_t id, const std::string& key, bool bound,
                                                const std::string& name, int channel);
    static void nativeLoginFailedCallBack(int code);
    static void nativeGoogleBindCallBack(const std::string& name, bool ok, bool alreadyBound);
    static void nativeFacebookBindCallBack(bool ok, bool alreadyBound);
    static void nativeDialogClose(const std::string& url);
};
