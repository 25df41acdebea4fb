#pragma once

namespace diorama {

/// What a panel's reload button repeats: the menus, or the selected menu's page of cards.
enum class ReloadType { None = -1, Menu = 1, AssetList = 2 };

/// The server's status codes of a space.
enum class SpaceState {
    Normal = 0,
    AccountFreeze = 10013,
    NewSpace = 30410,
    PrivateRoom = 30411,
    Baned = 30412,
    Disband = 30413,
    KickedOffStage = 30419,
    NetworkError = 30420,
    Pulled = 30429,
    NotInitialized = 30442,
    ActivityAbort = 30602,
};

enum class SpaceType { Expression = 1, Interactive, CoConstruction };
enum class SpacePageMode { Default, ClearMode };
enum class RoomCameraType { Homepage, Room, RoomEdit };
enum class SpaceLoadingType { Center, Top };

}  // namespace diorama
