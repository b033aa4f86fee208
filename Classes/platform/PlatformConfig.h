// What ties this build of the client to its platform: its version, its packaged data and where its files are found.
#pragma once

#include <string>
#include <string_view>

class PlatformConfig {
public:
    // Keys of the stored settings.
    static constexpr std::string_view kUserLastGroup = "Last_Group";
    static constexpr std::string_view kUserLastLine = "Last_Line";

    // The data-table archive that the packaged tables stand for.
    static constexpr std::string_view kCsvFile = "10.zip";
    static constexpr std::string_view kCsvMd5 = "37e57f284d23c374bed2000caa253cff";
    static constexpr int kCsvSize = 602096;

    // Set by the shell at start-up.
    static inline std::string s_version = "2.3.6";
    static inline bool s_mycard = false;

    // Set by the server configuration.
    static inline std::string s_mycardUrl;
    static inline std::string s_packageName;
    static inline std::string s_paymentNote;

    // Sets the search paths, and takes the package's deployment settings unless the host has supplied some.
    static void initialize();
    static void initialFilePaths();

    // Whether version `a` is not lower than `b`. Also true when either is not three dotted parts.
    static bool isBigger(std::string_view a, std::string_view b);

    static std::string getUniqueID();
};
