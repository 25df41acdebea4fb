/* Diorama: the 3D view of a social app, as a library. This is all of its interface.
 *
 * The library owns no window and no loop. The host makes an OpenGL ES 3.1 context current, starts
 * the library, and then, about 30 times a second, hands over what has happened and runs a frame.
 * Everything else is said in JSON frames over the bridge. docs/embedding.md tells the whole story.
 *
 * There is one instance in a process. It belongs to the thread that starts it and to the context
 * current there then: call every function on that thread, where the callbacks come too. A call
 * from another thread, or one that would reach GL while another context is current, returns
 * DIORAMA_WRONG_STATE and changes nothing: the thread is checked before anything is touched, so
 * such calls, however many and however often, never disturb the library's own thread, and each
 * thread has its own diorama_last_error. When the context is lost, as a phone's view loses its
 * surface, diorama_context_lost hands the library over to the next one. Text is UTF-8. The library
 * copies what it keeps, so no pointer given to it need outlive the call. No exception leaves it.
 *
 * The interface grows without breaking a host built against an older header. Structs that a host
 * hands over on their own come by pointer with their size (diorama_resize_screen,
 * diorama_read_wishes), and DioramaConfig has `struct_size`: later versions add fields only at
 * the end, a field past the size a host gives reads as zero and is never written, and a size
 * bigger than the library's is refused with DIORAMA_INVALID_ARGUMENT. The structs inside
 * DioramaConfig never change; what they lack comes as new fields of DioramaConfig.
 */
#ifndef DIORAMA_H
#define DIORAMA_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#define DIORAMA_API __attribute__((visibility("default")))

/* The version of this header. A change of the major number breaks hosts built against another; a
 * new minor number only adds. Compare it with diorama_version() to see what a host was built
 * against and what it runs with. */
#define DIORAMA_VERSION_MAJOR 1
#define DIORAMA_VERSION_MINOR 1
#define DIORAMA_VERSION_PATCH 0

/** One number for a version, which compares as versions do: 1.2.3 is 1002003. */
#define DIORAMA_VERSION_NUMBER(major, minor, patch) ((major) * 1000000 + (minor) * 1000 + (patch))
#define DIORAMA_VERSION \
    DIORAMA_VERSION_NUMBER(DIORAMA_VERSION_MAJOR, DIORAMA_VERSION_MINOR, DIORAMA_VERSION_PATCH)

#ifdef __cplusplus
extern "C" {
#endif

/** After anything but DIORAMA_OK, diorama_last_error tells more. */
typedef enum DioramaStatus {
    DIORAMA_OK = 0,
    DIORAMA_INVALID_ARGUMENT,
    /** Not started, started twice, called from a callback where that is not allowed, called on
     * another thread than the one that started the library, or called without its OpenGL ES
     * context current where it needs one, or with another current. */
    DIORAMA_WRONG_STATE,
    DIORAMA_FAILED
} DioramaStatus;

/* ---- What the library asks of the host ---- */

typedef enum DioramaValueKind {
    DIORAMA_VALUE_NONE = 0,
    DIORAMA_VALUE_BOOL,
    DIORAMA_VALUE_INT,  /**< 32 bits. */
    DIORAMA_VALUE_LONG, /**< 64 bits. */
    DIORAMA_VALUE_FLOAT,
    DIORAMA_VALUE_TEXT
} DioramaValueKind;

/** An argument or the result of a static call. */
typedef struct DioramaValue {
    DioramaValueKind kind;
    int64_t integer;  /**< For BOOL (0 or 1), INT and LONG. */
    float real;       /**< For FLOAT. */
    const char* text; /**< For TEXT. */
} DioramaValue;

typedef enum DioramaLogKind {
    DIORAMA_LOG_INFO = 0,
    DIORAMA_LOG_WARNING,
    DIORAMA_LOG_ERROR,
    DIORAMA_LOG_ASSERT,
    DIORAMA_LOG_EXCEPTION
} DioramaLogKind;

/** From inside a callback, the host may call only diorama_deliver_frame. */
typedef struct DioramaHost {
    /** Passed back to both callbacks. */
    void* context;

    /** A static call: `method` of the host's class `class_name`. Bridge frames leave the library
     * this way, as "UnityCallNativeWithJson" with one text. `result` arrives as NONE; INT or LONG
     * will do for any number, and a text put into it must stay valid until the next callback or
     * until the library returns to the host. Return false if there is no such method or it failed.
     * Required. */
    bool (*call)(void* context, const char* class_name, const char* method,
                 const DioramaValue* arguments, size_t argument_count, DioramaValue* result);

    /** The library's console. `trace` is empty but for exceptions. If NULL, standard error. */
    void (*log)(void* context, DioramaLogKind kind, const char* text, const char* trace);
} DioramaHost;

/* ---- Starting and stopping ---- */

typedef struct DioramaFolders {
    const char* built_in; /**< The pack's folder builtin/. Only read. */
    const char* data;     /**< Preferences and downloaded packages. Made if need be. */
    const char* cache;    /**< What may be deleted between runs. Made if need be. */
} DioramaFolders;

/** The context's default framebuffer. Scenes are laid out for portrait. As a part of
 * DioramaConfig it never changes; diorama_resize_screen takes it with its size. */
typedef struct DioramaScreen {
    int32_t width; /**< Pixels, 1 to 16384. */
    int32_t height;
    float dpi;        /**< 0 if it is not known. */
    int32_t safe_top; /**< Pixels that a notch or a system bar covers. */
    int32_t safe_bottom;
} DioramaScreen;

/** What the quality tier is chosen by. Leave what is not known at 0 or NULL. */
typedef struct DioramaDevice {
    const char* model;
    int32_t processor_count;
    int32_t processor_mhz;
    int32_t memory_mb;
    int32_t gpu_vendor_id;
    const char* gpu_name;
    const char* operating_system;
    const char* unique_id;
} DioramaDevice;

/** All zero for the real clocks and fresh random numbers. With all of it set, two runs that are
 * given the same input do the same. */
typedef struct DioramaTime {
    /** If above 0, every frame lasts this many seconds, however long it really takes. */
    double fixed_step;
    /** If not 0, the time at the start, in milliseconds since 1970. The calendar then advances
     * with the library's own clock, in the zone `utc_offset_seconds` east of UTC. */
    int64_t wall_clock_ms;
    int32_t utc_offset_seconds;
    /** If not 0, what random numbers are drawn from. */
    uint64_t seed;
} DioramaTime;

/** A switch or a value that has no field of its own. Unknown keys are ignored. */
typedef struct DioramaSetting {
    const char* key;
    const char* value;
} DioramaSetting;

/** Zero it, set `struct_size` to sizeof(DioramaConfig), then fill in `host`, `folders` and
 * `screen`. The rest is optional.
 *
 * Later versions add fields only at the end, and `struct_size` tells the library which of them a
 * host knows: those past it read as zero. A host that was built against a newer header than the
 * library's, and so passes a bigger size, is refused with DIORAMA_INVALID_ARGUMENT. */
typedef struct DioramaConfig {
    /** sizeof(DioramaConfig), as the host was compiled. */
    size_t struct_size;
    DioramaHost host;
    DioramaFolders folders;
    DioramaScreen screen;
    DioramaDevice device;
    DioramaTime time;
    /** Changes with each build of the app, so that packages kept for another are not used. */
    const char* build_id;
    /** NULL boots the app. For demos and tests, another of the built-in resources' Scenes/. */
    const char* first_scene;
    const DioramaSetting* settings;
    size_t setting_count;
} DioramaConfig;

/** The version of the library that is running, as DIORAMA_VERSION gives it. Any thread may ask,
 * at any time. */
DIORAMA_API uint32_t diorama_version(void);

/** Starts the library and loads the first scene. The host's OpenGL ES context must be current on
 * this thread; without one it returns DIORAMA_WRONG_STATE. The callbacks may come before it
 * returns. If it fails, the library is left stopped. */
DIORAMA_API DioramaStatus diorama_start(const DioramaConfig* config);

/** Saves the preferences and frees everything, GL objects too, so the context that the library
 * started with must still be current: with none, or another, it returns DIORAMA_WRONG_STATE and
 * goes on running. A host whose context is gone calls diorama_context_lost first; the stop then
 * frees the rest without a GL call. No callback comes after it has returned. The library can then
 * be started again. */
DIORAMA_API DioramaStatus diorama_stop(void);

/** The context that the library draws in has been destroyed, or is about to be: a phone's view
 * that loses its surface does that. The library forgets its GL objects without a GL call, keeping
 * everything else: scenes, pictures and meshes stay as they were. Until another context is made,
 * frames may run with DIORAMA_SKIP_DRAWING. The next call made with a context current takes that
 * context and its thread as the library's own, and the objects are made again there as they are
 * drawn. Like every call, it is made on the library's thread, not while another call is under
 * way: from another thread it returns DIORAMA_WRONG_STATE and changes nothing. */
DIORAMA_API DioramaStatus diorama_context_lost(void);

/* ---- Running ---- */

/** For diorama_run_frame: do all but draw to the screen, for a view that nobody can see. */
#define DIORAMA_SKIP_DRAWING 1u

/** Takes in the bridge frames and touches delivered since the last call, advances the world and
 * draws it into the default framebuffer, which the host then presents. A fault inside a scene is
 * logged and the frame goes on. `flags` is 0 or DIORAMA_SKIP_DRAWING. A frame that draws needs
 * the context current, or it returns DIORAMA_WRONG_STATE and does nothing. */
DIORAMA_API DioramaStatus diorama_run_frame(uint32_t flags);

/** What the library would like of the host's loop. A frame may change it. */
typedef struct DioramaWishes {
    int32_t frame_rate; /**< Frames a second; 0 for as many as the screen shows. */
    bool quit;          /**< The library has nothing more to do and asks to be stopped. */
} DioramaWishes;

/** Fills the first `wishes_size` bytes of `wishes`, which the host sets to sizeof(DioramaWishes)
 * as it was compiled. */
DIORAMA_API DioramaStatus diorama_read_wishes(DioramaWishes* wishes, size_t wishes_size);

/** diorama_read_wishes for a host built against version 1.0, which knew only these fields. */
DIORAMA_API DioramaStatus diorama_get_wishes(DioramaWishes* wishes);

/** Hands over one bridge frame of `size` bytes. It is read at the start of the next
 * diorama_run_frame. A frame that cannot be read is logged there, and none is dropped in silence:
 * a request that came cut or damaged is recalled at the host's next heartbeat; one that the host
 * wrote unreadable, or longer than 8 MiB, is answered under its number with code 3 and the
 * reason; a reply that cannot be read ends its call with code 3 (see docs/bridge.md). */
DIORAMA_API DioramaStatus diorama_deliver_frame(const char* frame, size_t size);

typedef enum DioramaTouchPhase {
    DIORAMA_TOUCH_BEGAN = 0,
    DIORAMA_TOUCH_MOVED,
    DIORAMA_TOUCH_ENDED,
    DIORAMA_TOUCH_CANCELLED
} DioramaTouchPhase;

/** `finger` is any number that stays the same from BEGAN to ENDED or CANCELLED. `x` and `y` are
 * pixels from the top left corner. */
DIORAMA_API DioramaStatus diorama_deliver_touch(int32_t finger, DioramaTouchPhase phase, float x,
                                                float y);

/** The default framebuffer has a new size. `screen_size` is sizeof(DioramaScreen) as the host was
 * compiled. */
DIORAMA_API DioramaStatus diorama_resize_screen(const DioramaScreen* screen, size_t screen_size);

/** diorama_resize_screen for a host built against version 1.0. */
DIORAMA_API DioramaStatus diorama_resize(DioramaScreen screen);

/** The app goes to the background, where it may be killed: preferences are saved. The host need
 * not run frames until it resumes. */
DIORAMA_API DioramaStatus diorama_pause(void);
DIORAMA_API DioramaStatus diorama_resume(void);

/** The system is short of memory: the library lets go of what it is not using. */
DIORAMA_API DioramaStatus diorama_low_memory(void);

/* ---- Looking inside ---- */

/** For tests and tools: JSON about a topic, valid until the next call, or NULL on failure.
 *
 *   "widgets"  what canvases show now, back to front: [{"path", "text", "x", "y", "width",
 *              "height", "control", "color", "sprite"}]. The path is the names from the root
 *              down, joined by "/"; only texts have "text"; the point is the centre of what no
 *              mask hides, measured as touches are, and the size is its size in pixels.
 *              "control" is there, true, for a button, toggle or slider that takes touches now.
 *              "color" is a text's, else an image's, as "RRGGBBAA"; "sprite" names an image's
 *              picture.
 *   "objects"  how many objects of each type are alive: {"<type>": count}. This one can also be
 *              asked of a stopped library, which should have none.
 *   "resources" what the process holds: {"glObjects", "fileDescriptors", "heapBytes",
 *              "residentBytes"}. GL objects are the library's; the others are the whole
 *              process's, host and driver too. "residentBytes" is the resident memory of no file
 *              (heaps, stacks), null where the heap is a sanitizer's. This one too can be asked of
 *              a stopped library.
 *   "entities" how many live entities there are of each name: {"<name>": count}.
 *   "nodes"    how many children the active nodes near the top of the scenes have, by path:
 *              {"<root>/<child>/<grandchild>": count}, three levels deep.
 *   "tree"     every node of the loaded scenes, at any depth and inactive ones too:
 *              [{"path", "active", "layer"}], "active" meaning active in the hierarchy.
 *   "motions"  the animation assets that each named entity with avatar motions plays:
 *              {"<name>": ["<asset id>", ...]}.
 *   "bounds"   where what each element of a space (by its object id) or other named entity
 *              shows lies in the world, in metres, y up: {"<id or name>": {"min": [x, y, z],
 *              "max": [x, y, z], "screen": [left, top, right, bottom]}}. Those of one name share
 *              a box; those that show nothing are left out. "screen" is where the box shows
 *              through the last camera that draws it onto the screen, in fractions of the screen
 *              from its top left corner; it is missing when no camera draws it.
 *   "footing"  each avatar that stands in a room, by its avatar id, with the object ids of the
 *              furniture of that room whose grid boxes its own meets: {"<avatar>": ["<id>", ...]};
 *              an empty list is free floor.
 *   "gift_boxes" the wrapped gifts that wait in a zone's box slots, in slot order, with where
 *              each shows on the screen, and the safe area that the room's marks keep to, in
 *              pixels from the top left as "widgets" has them: {"safe": {"x", "y", "width",
 *              "height"}, "boxes": [{"objectId", "cell": [x, y, z], "x", "y", "width",
 *              "height"}]}; a box that shows nothing, or lies behind the camera, has no rectangle.
 *   "heads"    where the head of each avatar that stands in a scene shows on the screen, its hair
 *              and what is worn on it included, in pixels from the top left as "widgets" has
 *              them: [{"avatar": its user id or entity name, "x", "y", "width", "height"}];
 *              a head that no camera draws onto the screen, or that lies behind it, is left out.
 *   "diy"      the pictures of DIY gift props, in hundredths: {"editor": null or {"st": [tiling x,
 *              y, offset x, y], "angle", "picture": whether one is held, "material"}, "props":
 *              [{"objectId", "content": null or {"MaterialParamList", "ImageUrl",
 *              "IsLocalImagePath"}, "selectItem", "material"}] by object id}, a "material" being
 *              null or {"_BaseColor", "_UVRotationColumn", "_BaseMap_ST"}, four numbers each.
 *   "preferences" what the device's preference storage holds: {"<key>": value}.
 */
DIORAMA_API const char* diorama_inspect(const char* topic);

/** Why the last call that failed on this thread did so: each thread has its own, so a call refused
 * on another thread leaves the library's thread's as it was. Never NULL; valid until another call
 * fails on this thread. Any thread may ask, at any time. */
DIORAMA_API const char* diorama_last_error(void);

#ifdef __cplusplus
}
#endif

#endif /* DIORAMA_H */
