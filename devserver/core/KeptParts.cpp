/*
 * Divides what is stored into named parts and describes their shape as text. The constructor lists
 * the parts of a role and of the world, with the functions that list their fields. isReached
 * compares a role's changed states with those found then, and shapeOf runs the same functions in
 * describing mode, giving the kind of text that keptWholeIn searches.
 */
#include "devserver/core/KeptParts.h"

#include "devserver/core/Archive.h"
#include "devserver/core/Server.h"
#include "devserver/core/StoreDoor.h"

#include <fmt/core.h>

#include <algorithm>

namespace devserver {
namespace {

// A role's place changes with every step it takes, and so has a part of its own.
void keepPlace(Role& role, Archive& archive) {
    archive(role.position);
}

std::string textOf(const std::vector<std::byte>& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

// Sized so that the own fields can be assigned at their fixed index; the other parts are appended
// after it.
KeptParts::KeptParts(Server& server) : m_roles(kOwnFieldsPart + 1) {
    m_roles[kOwnFieldsPart] = {"role", [](Role& role, Archive& archive) { StoreDoor::keepOwnFields(role, archive); },
                               true};
    m_roles.push_back({"place", keepPlace, true});
    // Which states a feature keeps is seen from those that listing its fields reaches, on a role of no account's.
    for (const Server::NamedFeature& named : server.features()) {
        // The pointer is kept in the role part's function and in m_world, so the feature must
        // outlive both.
        Feature* feature = &named.feature;
        // This reference holds only within the iteration, since the next emplace_back may move the
        // elements.
        RolePart& part = m_roles.emplace_back(RolePart{
            std::string(named.name), [feature](Role& role, Archive& archive) { feature->keep(role, archive); }});
        Role sample(server, server.accounts().veteran().account(), 0, "", kCareerFirst);
        Archive archive(server, Archive::Mode::Describing);
        part.keep(sample, archive);
        part.states = StoreDoor::changedStates(sample);
        m_world.push_back({std::string(named.name), feature, feature->keepsWorldInPieces()});
    }
}

bool KeptParts::isReached(const Role& role, const RolePart& part) {
    if (part.ownFields)
        return StoreDoor::areOwnFieldsChanged(role);
    // A part whose listing touched no state is never reached, as any_of is false for an empty
    // list.
    return std::ranges::any_of(part.states, [&](std::type_index type) { return StoreDoor::isChanged(role, type); });
}

std::string KeptParts::pieceName(std::string_view part, std::size_t index) {
    // For a part "Mail", index 0 gives "Mail" and index 2 gives "Mail/2", so the first piece has
    // the name of the whole.
    return index == 0 ? std::string(part) : fmt::format("{}/{}", part, index);
}

std::vector<bool> KeptParts::keptWholeIn(std::string_view shape) const {
    std::vector<bool> whole(m_world.size());
    // For a feature "Mail" kept in pieces, "world Mail:" is found in a shape that lists it whole,
    // but not in one with "world Mail in pieces:". The newline ties the match to the start of a
    // line.
    for (std::size_t part = 0; part < m_world.size(); ++part)
        whole[part] =
            m_world[part].inPieces && shape.find(fmt::format("\nworld {}:", m_world[part].name)) != shape.npos;
    return whole;
}

std::string KeptParts::shapeOf(Server& server, const std::vector<bool>& whole) const {
    Role sample(server, server.accounts().veteran().account(), 0, "", kCareerFirst);
    std::string shape;
    for (const RolePart& part : m_roles) {
        Archive archive(server, Archive::Mode::Describing);
        part.keep(sample, archive);
        shape += fmt::format("role {}: {}\n", part.name, textOf(archive.bytes()));
    }
    for (std::size_t index = 0; index < m_world.size(); ++index) {
        const WorldPart& part = m_world[index];
        // Parts past the end of `whole` count as not whole, so an empty vector marks every part
        // kept in pieces as such.
        const bool piecesAsWhole = index < whole.size() && whole[index];
        Archive archive(server, Archive::Mode::Describing);
        // Piece 0 stands for all the pieces, and is asked for even when worldPieces() is 0.
        if (part.inPieces)
            part.feature->keepWorldPiece(0, archive);
        else
            part.feature->keepWorld(archive);
        shape += fmt::format("world {}{}: {}\n", part.name, part.inPieces && !piecesAsWhole ? " in pieces" : "",
                             textOf(archive.bytes()));
    }
    // What every start builds before the kept world is laid over it, and which the kept world must begin with.
    shape += "built";
    // Order counts as well as names: adding, renaming or reordering a built role changes the
    // shape.
    for (std::size_t i = 0; i < StoreDoor::builtRoles(server); ++i) {
        const Role& built = StoreDoor::roles(server.accounts())[i];
        shape += fmt::format(" {}/{}", built.account().name, built.name);
    }
    return shape;
}

} // namespace devserver
