#pragma once

// The private chat's classes that other folders name.

namespace diorama {

class PrivateChatModule;
class ChatIMBuilder;
class ChatIMAvatarBuilder;
class ChatIMCameraBuilder;
class ChatIMBackgroundBuilder;
class ChatIMCameraSceneView;
class ChatIMAvatarSceneViewMgr;
class ChatIMAvatarSceneViewTrap;
class FireMono;
struct ChatIMModuleParams;
struct ChatEventInfo;
struct StartPrivateChatInfo;
struct CameraParamInfo;

}  // namespace diorama
