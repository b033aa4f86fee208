/*
 * Turns a particle file into a ParticleConfig, or into nothing if any value is wrong. load()
 * passes each key through a Reader, which checks it and remembers the first failure, so the values
 * are read straight through and the verdict falls once at the end. The order matters in places:
 * the emission rate is derived from the life, and the end colour starts from the start colour.
 */
#include "engine/scene/ParticleConfig.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Path.h"
#include "engine/io/PropertyList.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

constexpr float kMostParticles = 10'000;
// Keeps the simulation's products finite.
constexpr float kLargestValue = 1e6f;
constexpr int kHexadecimal = 16;

using Config = ParticleConfig;
// Each key stands for two entries in the file, as the Range overload of read() adds the suffix:
// "life" gives the mean and "lifeVariance" the variance.
constexpr std::pair<std::string_view, Config::Range Config::*> kRanges[]{
    {"life", &Config::life},
    {"x", &Config::x},
    {"y", &Config::y},
    {"angle", &Config::angle},
    {"speed", &Config::speed},
    {"radialAcceleration", &Config::radialAcceleration},
    {"tangentialAcceleration", &Config::tangentialAcceleration},
    {"startSize", &Config::startSize},
    {"rotation", &Config::rotation},
    {"spin", &Config::spin},
};

// Leaves a value whose key is absent as it is, and remembers the first key that was wrong.
class Reader {
public:
    explicit Reader(const PropertyList& plist) : m_plist(plist) {}

    void read(std::string_view key, float& value) {
        // A NaN fails the comparison and is refused as well. The bad value may already be stored,
        // which does no harm since load() then discards the whole config.
        require(m_plist.readNumbers(key, {&value, 1}) && std::abs(value) <= kLargestValue, key);
    }

    void read(std::string_view key, Config::Range& range) {
        read(key, range.mean);
        read(std::string(key) + "Variance", range.variance);
    }

    void read(std::string_view key, Color4B& color) {
        const PropertyList* entry = m_plist.find(key);
        if (!entry)
            return;
        const char* last = entry->text.data() + entry->text.size();
        std::uint32_t argb = 0;
        const auto [end, error] = std::from_chars(entry->text.data(), last, argb, kHexadecimal);
        // The whole text must be hexadecimal digits: "0x10" stops at the x and is refused, as are
        // an empty text and a number beyond 32 bits.
        require(error == std::errc() && end == last, key);
        color = Color4B::fromArgb(argb);
    }

    // Returns the condition, so that checks can be chained and later steps skipped. Later failures
    // do not replace the first key.
    bool require(bool holds, std::string_view key) {
        if (!holds && m_wrongKey.empty())
            m_wrongKey = key;
        return holds;
    }

    const std::string& getWrongKey() const { return m_wrongKey; }

private:
    const PropertyList& m_plist;
    std::string m_wrongKey;
};

void readEmission(Reader& reader, Config& config) {
    float count = 0;
    reader.read("maxParticles", count);
    // An absent count stays 0 and fails, which makes the key compulsory. The life is tested before
    // the division and must have been read by now.
    if (reader.require(count >= 1 && count <= kMostParticles, "maxParticles") &&
        reader.require(config.life.mean > 0, "life")) {
        config.maxParticles = static_cast<int>(count);
        // The rate at which births balance deaths at the full count: 200 particles living 4
        // seconds give 50 a second. A rate in the file replaces it below.
        config.emissionRate = count / config.life.mean;
    }
    reader.read("emissionRate", config.emissionRate);
    reader.require(config.emissionRate >= 0, "emissionRate");
    reader.read("duration", config.duration);
}

} // namespace

std::optional<ParticleConfig> ParticleConfig::load(std::string_view plistName) {
    if (!FileSystem::instance().exists(plistName))
        logError("particle file {} is missing", plistName);
    const auto plist = PropertyList::load(plistName);
    if (!plist)
        return std::nullopt;

    ParticleConfig config;
    Reader reader(*plist);
    if (const PropertyList* texture = plist->find("texture"); reader.require(texture != nullptr, "texture"))
        config.textureName = besideFile(plistName, texture->text);
    for (const auto& [key, member] : kRanges)
        reader.read(key, config.*member);
    // Absence has to stay distinguishable from 0, because a particle without an end size keeps its
    // start size. A variance without the mean is ignored.
    if (plist->find("endSize"))
        reader.read("endSize", config.endSize.emplace(ParticleConfig::Range{}));
    readEmission(reader, config);
    reader.read("gravityX", config.gravity.x);
    reader.read("gravityY", config.gravity.y);
    reader.read("fadeIn", config.fadeIn);
    reader.read("startColor", config.startColor);
    // Set between the two reads, so that a file without an end colour keeps one colour throughout.
    config.endColor = config.startColor;
    reader.read("endColor", config.endColor);
    config.additive = plist->isTrue("additive");

    if (!reader.getWrongKey().empty()) {
        logError("particle file {}: {} is missing, malformed or out of range", plistName, reader.getWrongKey());
        return std::nullopt;
    }
    return config;
}

} // namespace engine
