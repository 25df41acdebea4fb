#pragma once

#include <string>

#include "entity/ability.h"
#include "space/document/space_models.h"

namespace diorama {

/// On a praise board: reloads its praises.
class WallOrnamentKuaKuaAbility : public CSOAbilityComponent {
public:
    void LoadContent() const;
};

/// On a music wall: reloads the playlist and hands it to the space audio.
class WallOrnamentMusicWallAbility : public CSOAbilityComponent {
public:
    Task<> LoadContent();
};

/// On a room: loads the praises of all its praise boards.
class SpaceWallOrnamentAbility : public CSOAbilityComponent {
public:
    void LoadKuaKuaContent(const Ref<SpaceMetaModel>& metaModel = nullptr) const;
};

/// Loads what ornaments show, and opens their host pages.
class WallOrnamentHelper {
public:
    /// The user's praises replace the board's list; a failed request keeps it.
    static void LoadKuaKuaContent(const std::string& userId, const Ref<CObject>& ornament);

    /// Each opens a page, and reloads once it has closed, whatever its outcome.
    static Task<> OpenKuaKuaNaPage(Ref<CObject> space, Ref<CObject> ornament);
    static Task<> OpenMusicWallNaPage(Ref<CObject> space, Ref<CObject> ornament);
    /// Opens the page of the ornament's kind, as a tap on it does: the music list for a music
    /// wall, the praise history for a praise board; nothing for another kind.
    static void OpenNaPageOfKind(const Ref<CObject>& space, const Ref<CObject>& ornament);

    /// The space id of the element, or of its space; empty without one.
    static std::string SpaceIdOf(const Ref<CObject>& element);
};

}  // namespace diorama
