/*
 * Keeps the feature types in a function's static, so that registrations during static
 * initialisation find the list built.
 */
#include "devserver/core/Feature.h"

#include "devserver/core/Server.h"

namespace devserver {

Feature::Feature(Server& server) : m_server(server), m_router(server.router()) {}

std::vector<FeatureType>& FeatureType::registered() {
    static std::vector<FeatureType> types;
    return types;
}

} // namespace devserver
