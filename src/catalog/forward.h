#pragma once

// The messages that headers name. "catalog/pavra_schema.pb.h" and "catalog/schema.pb.h" define
// them, and are slow to compile: include those in sources only.

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace Asset {
class Animation;
class AssetResourceInfo;
class Audio;
class Cloth;
class CommonAnimation;
class Emotion;
class FaceOrnament;
class Facial;
class IMBackground;
class Posture;
class Prop;
class PropAnimation;
class ResourceFile;
class RhythmDance;
class RoomClimate;
class RoomLight;
class Seat;
class Status;
class StatusAnimationPostInfo;
class Sticker;
class Vector2;
class Vector3;
class Vector4;

enum AssetType : int;
enum FaceDirection : int;
}  // namespace Asset

namespace cfg {
class FootTypeData;
class HandTypeData;
class SlotType;
}  // namespace cfg
