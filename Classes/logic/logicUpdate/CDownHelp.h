// Downloads one address into one file and tells a listener, on the frame loop.
#pragma once

#include <string>

// Listeners are logic modules, which outlive their downloads: shutdown drops what has not been reported.
class CDownHelpListener {
public:
    virtual void RequestCompleted(bool ok) = 0;
    virtual void RequestProcess(double /*total*/, double /*done*/) {}

protected:
    ~CDownHelpListener() = default;
};

class CDownHelp {
public:
    // Any thread. Makes the file's folders. When the last attempt fails, the file is deleted.
    static void addNewRequestResume(const std::string& url, const std::string& path, bool resume,
                                    CDownHelpListener& listener, int attempts);
};
