/*
 * Turns the JSON settings into a Deployment by walking two tables that pair each key with the
 * member it fills. A new setting needs a member and a row in one of the tables, while parse()
 * stays as it is.
 */
#include "platform/Deployment.h"

#include "engine/core/Log.h"
#include "util/Json.h"

#include <utility>

std::span<const Deployment::Key> Deployment::keys() {
    // Static, because the returned span only points at the rows and must stay valid after the
    // call.
    static constexpr Key kKeys[] = {
        {"gameId", &Deployment::gameId},
        {"configHost", &Deployment::configHost},
        {"configFallbackHost", &Deployment::configFallbackHost},
        {"resourceHost", &Deployment::resourceHost},
        {"shopHost", &Deployment::shopHost},
        {"newsHost", &Deployment::newsHost},
        {"newsSigningKey", &Deployment::newsSigningKey},
        {"webHost", &Deployment::webHost},
        {"accountHost", &Deployment::accountHost},
    };
    return kKeys;
}

std::span<const Deployment::Key> Deployment::optionalKeys() {
    static constexpr Key kKeys[] = {{"supportMail", &Deployment::supportMail}};
    return kKeys;
}

std::optional<Deployment> Deployment::parse(std::string_view json) {
    const JsonDocument document(json);
    Deployment deployment;
    // The first required key without a text ends the parse, so a half-filled Deployment is never
    // returned.
    for (const auto& [key, member] : keys()) {
        auto value = document.root()[key].text();
        if (!value) {
            engine::logError("the deployment settings have no text under \"{}\"", key);
            return std::nullopt;
        }
        deployment.*member = std::move(*value);
    }
    for (const auto& [key, member] : optionalKeys()) {
        // A missing optional key leaves an empty string and no log line.
        deployment.*member = document.root()[key].text().value_or("");
    }
    return deployment;
}
