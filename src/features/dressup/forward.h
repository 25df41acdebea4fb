/*
 * Lets headers name dress-up types without including their full definitions.
 */
#pragma once

namespace diorama {

class ActorDressupModuleEntry;
class UserAvatarData;
class UserAvatarDressup;
class UserAvatarNet;
struct NativeClickData;
struct Token;

}  // namespace diorama
