#pragma once

// The hive's classes that other folders name.

namespace diorama {

class HiveModuleEntry;
class HiveGroupDataComponent;
class HiveModuleDataComponent;
class HiveModuleGetGroupInfoAbility;
class HiveSpecialStatePanel;
struct HiveModuleParams;
struct HiveGroupModel;
struct HiveGroupMemberModel;

}  // namespace diorama
