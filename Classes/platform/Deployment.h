// Where one deployment of the game keeps its web services. Nothing of it is built in: it comes from a JSON file whose
// keys are the names below. A host is the start of an address, such as "http://example.org:8080".
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

struct Deployment {
    // The file that a package ships them in.
    static constexpr std::string_view kFileName = "deployment.json";

    std::string gameId;
    std::string configHost;
    std::string configFallbackHost;
    std::string resourceHost;
    std::string shopHost;
    std::string newsHost;
    std::string newsSigningKey;
    std::string webHost;     // the terms of service and the privacy policy
    std::string accountHost; // the desktop shell's account service, store and offers
    std::string supportMail; // the address that the desktop shell's "write to us" writes to; may be empty

    using Key = std::pair<const char*, std::string Deployment::*>;
    static std::span<const Key> keys();
    // Keys that a file may leave out, as files written before them do.
    static std::span<const Key> optionalKeys();

    // Nothing, after a line in the log, unless the text is a JSON object with a text under every key that is not
    // optional.
    static std::optional<Deployment> parse(std::string_view json);
};
