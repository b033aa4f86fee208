// How the store cuts the world into the parts that it keeps: a role's own fields, its place and each feature's part of
// it, and each feature's world-wide state; which of a role's parts a change reached; and the shape of them all, by
// which a file that another build wrote is told apart.
#pragma once

#include "devserver/core/Role.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace devserver {

class Archive;
class Feature;
class Server;

// The keys of the world's own table: the shape that wrote it, and the last id that it gave out.
inline constexpr std::string_view kShapeKey = "shape";
inline constexpr std::string_view kLastIdKey = "last id";
// While a change too large for the journal is written: from which account on the accounts are new in it. What it
// replaced is in the tables unfinished_roles and unfinished_parts.
inline constexpr std::string_view kUnfinishedKey = "unfinished from account";

class KeptParts {
public:
    // A role is kept in parts, its own fields and each feature's, so that a change writes only what it changed. A
    // part is looked at again only when the fields or the states that it keeps have been reached.
    struct RolePart {
        std::string name;
        std::function<void(Role&, Archive&)> keep;
        bool ownFields = false;
        std::vector<std::type_index> states;
    };
    struct WorldPart {
        std::string name;
        Feature* feature;
        bool inPieces = false; // see Feature::keepWorldPiece
    };
    // What each part was written as, by part.
    using Written = std::vector<std::vector<std::byte>>;
    // The first part holds the role's own fields, its name among them, and writes the role's row of the file with it.
    static constexpr std::size_t kOwnFieldsPart = 0;

    explicit KeptParts(Server& server);

    const std::vector<RolePart>& roles() const { return m_roles; }
    const std::vector<WorldPart>& world() const { return m_world; }
    static bool isReached(const Role& role, const RolePart& part);
    // What every part lists and what every start builds, as a text that another build would write otherwise. A world
    // written before a part was kept in pieces held all of it in its first piece, under a shape without the pieces:
    // `whole` names, by world-wide part, those that are so described.
    std::string shapeOf(Server& server, const std::vector<bool>& whole = {}) const;
    // Which of the parts kept in pieces a shape describes as kept whole, as an earlier build wrote them.
    std::vector<bool> keptWholeIn(std::string_view shape) const;
    // The name of a piece of a world-wide part in the file: the part's own for the first.
    static std::string pieceName(std::string_view part, std::size_t index);

private:
    std::vector<RolePart> m_roles;
    std::vector<WorldPart> m_world;
};

// What the file holds, as the store last wrote it or read it, against which what changed is written.
struct SavedWorld {
    std::size_t accounts = 0; // the first ones in the order of their making
    std::uint64_t lastId = 0;
    // Ordered, so that a world that grows by thousands of roles is never rehashed all at once in one step.
    std::map<RoleId, KeptParts::Written> roles;
    KeptParts::Written world; // of the parts that are kept whole
    // Of those kept in pieces, by part and piece: a piece that the file may hold otherwise, or not at all, is unknown.
    // There are at least as many as the file holds.
    std::vector<std::vector<std::optional<std::vector<std::byte>>>> pieces;
    // The file holds a shape of an earlier build, which the next write replaces.
    bool shapeToWrite = false;
};

} // namespace devserver
