/* The least that a host must do: a GL context, the static calls, a reply to every request, and a
 * heartbeat. It runs the library for three seconds, and succeeds if the two have spoken both ways.
 *
 * usage: minimal_host BUILT_IN_FOLDER DATA_FOLDER
 */
#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <diorama.h>
#include <stdio.h>
#include <string.h>

enum { kWidth = 360, kHeight = 640, kFrameRate = 30 };

typedef struct Host {
    bool library_is_up;
    bool event_answered;
} Host;

/* `body` is JSON text, escaped to stand inside a JSON string. */
static void send_frame(const char* type, const char* seq, const char* body) {
    char frame[512];
    int size = snprintf(frame, sizeof frame,
                        "{\"ver\":\"2.0\",\"type\":\"%s\",\"seq\":\"%s\",\"count\":1,\"index\":0,"
                        "\"body\":\"%s\"}",
                        type, seq, body);
    diorama_deliver_frame(frame, (size_t)size);
}

/* A real host parses the frame and its body with a JSON library, and joins chunks. */
static void receive_frame(Host* host, const char* frame) {
    char type[32], seq[32];
    if (sscanf(frame, "{\"ver\":\"2.0\",\"type\":\"%31[^\"]\",\"seq\":\"%31[^\"]", type, seq) !=
        2) {
        return; /* A heartbeat or a recall, which only matter where frames can be lost. */
    }
    if (strcmp(type, "invokeCallback") == 0) {
        host->event_answered = strstr(frame, "\\\"code\\\":0") != NULL;
        return;
    }

    /* This host has no services, and says so. Silence would leave the call open for ever. */
    send_frame("invokeCallback", seq, "{\\\"code\\\":2,\\\"msg\\\":\\\"no such service\\\"}");
    if (strstr(frame, "UnityInitFinish")) {
        host->library_is_up = true;
        send_frame("invokeService", "1",
                   "{\\\"name\\\":\\\"unityxevent\\\","
                   "\\\"params\\\":{\\\"params\\\":{\\\"name\\\":\\\"Hello\\\"}}}");
    }
}

static bool call(void* context, const char* class_name, const char* method,
                 const DioramaValue* arguments, size_t count, DioramaValue* result) {
    (void)class_name; /* The methods' names are unique. */
    if (strcmp(method, "UnityCallNativeWithJson") == 0) {
        receive_frame(context, arguments[0].text);
    } else if (strcmp(method, "unityLog") == 0) {
        puts(arguments[1].text);
    } else if (strcmp(method, "enabledLogLevel") == 0) {
        *result = (DioramaValue){.kind = DIORAMA_VALUE_INT, .integer = 2};
    } else if (strcmp(method, "fetchNaTotalMemory") == 0) {
        *result = (DioramaValue){.kind = DIORAMA_VALUE_LONG, .integer = 4000};
    } else if (strcmp(method, "fetchNaUsedMemory") == 0) {
        *result = (DioramaValue){.kind = DIORAMA_VALUE_LONG, .integer = 500};
    } else if (strncmp(method, "Get", 3) == 0 && count == 2) {
        *result = arguments[1]; /* Nothing is stored, so every key gives its default. */
    }
    return true;
}

/* An app has a view to draw in. This needs no display. */
static bool make_context_current(void) {
    const EGLint format[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_ES3_BIT, EGL_NONE};
    const EGLint size[] = {EGL_WIDTH, kWidth, EGL_HEIGHT, kHeight, EGL_NONE};
    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, NULL, NULL);
    EGLConfig config;
    EGLint found = 0;
    if (!eglInitialize(display, NULL, NULL)) return false;
    if (!eglChooseConfig(display, format, &config, 1, &found) || !found) return false;
    EGLSurface surface = eglCreatePbufferSurface(display, config, size);
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    return context && eglMakeCurrent(display, surface, surface, context);
}

static int fail(const char* problem) {
    fprintf(stderr, "%s\n", problem);
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: minimal_host BUILT_IN_FOLDER DATA_FOLDER");
    /* A library of another major version would read these structs differently. */
    if (diorama_version() / 1000000 != DIORAMA_VERSION_MAJOR) return fail("wrong libdiorama");
    if (!make_context_current()) return fail("there is no OpenGL ES 3.1");

    Host host = {0};
    const DioramaConfig config = {
        .struct_size = sizeof(DioramaConfig),
        .host = {.context = &host, .call = call},
        .folders = {.built_in = argv[1], .data = argv[2], .cache = argv[2]},
        .screen = {.width = kWidth, .height = kHeight},
        .time = {.fixed_step = 1.0 / kFrameRate}, /* An app leaves this out and paces its loop. */
    };
    if (diorama_start(&config) != DIORAMA_OK) return fail(diorama_last_error());

    for (int frame = 1; frame <= 3 * kFrameRate; ++frame) {
        if (diorama_run_frame(0) != DIORAMA_OK) return fail(diorama_last_error());
        /* An app presents the frame here. */
        if (frame % kFrameRate == 0) {
            bool waiting = host.library_is_up && !host.event_answered;
            send_frame("invokeHeartbeat", "", waiting ? "[\\\"1\\\"]" : "[]");
        }
    }
    diorama_stop();
    return host.event_answered ? 0 : fail("the library did not answer");
}
