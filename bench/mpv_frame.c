// Renders one frame of a video through libmpv's GPU renderer (the renderer behind the player's
// picture) and saves it as PNG at the video's size.
// Usage: mpv_frame VIDEO SECONDS OUT.png [OPTION VALUE]...   (needs an X display)
#include <mpv/client.h>
#include <stdio.h>
#include <string.h>
int main(int argc, char** argv) {
    mpv_handle* h = mpv_create();
    // Options that keep user config, scripts, the terminal, on-screen display and subtitles out of
    // the shot; idle and keep-open keep the file loaded, and pause makes the seek stop on one
    // frame.
    const char* base[][2] = {{"config", "no"},
                             {"load-scripts", "no"},
                             {"ytdl", "no"},
                             {"osc", "no"},
                             {"input-default-bindings", "no"},
                             {"terminal", "no"},
                             {"osd-level", "0"},
                             {"sid", "no"},
                             {"idle", "yes"},
                             {"keep-open", "yes"},
                             {"pause", "yes"},
                             {"hr-seek", "yes"},
                             {"vo", "gpu"},
                             {"ao", "null"},
                             {"screenshot-format", "png"},
                             {"screenshot-high-bit-depth", "no"}};
    for (unsigned i = 0; i < sizeof base / sizeof *base; ++i)
        mpv_set_option_string(h, base[i][0], base[i][1]);
    // Remaining arguments are taken as OPTION VALUE pairs from index 4, after the defaults, so a
    // pair naming the same option replaces it; an unpaired last argument is ignored.
    for (int i = 4; i + 1 < argc; i += 2) {
        int e = mpv_set_option_string(h, argv[i], argv[i + 1]);
        if (e < 0) {
            fprintf(stderr, "%s: %s\n", argv[i], mpv_error_string(e));
            return 1;
        }
    }
    mpv_initialize(h);
    const char* load[] = {"loadfile", argv[1], NULL};
    mpv_command(h, load);
    // 0 while waiting for the file to load, 1 once the seek has been sent.
    int phase = 0;
    for (;;) {
        // Waits at most 10 seconds per event; MPV_EVENT_NONE means the wait timed out.
        mpv_event* ev = mpv_wait_event(h, 10);
        if (ev->event_id == MPV_EVENT_NONE) {
            fprintf(stderr, "timeout\n");
            return 1;
        }
        if (ev->event_id == MPV_EVENT_FILE_LOADED && phase == 0) {
            const char* seek[] = {"seek", argv[2], "absolute+exact", NULL};
            mpv_command(h, seek);
            phase = 1;
        } else if (ev->event_id == MPV_EVENT_PLAYBACK_RESTART && phase == 1) {
            // The "video" flag captures the video alone, without OSD or subtitles, at its own
            // size.
            const char* shot[] = {"screenshot-to-file", argv[3], "video", NULL};
            int e = mpv_command(h, shot);
            if (e < 0) {
                fprintf(stderr, "shot: %s\n", mpv_error_string(e));
                return 1;
            }
            break;
        } else if (ev->event_id == MPV_EVENT_END_FILE) {
            fprintf(stderr, "ended\n");
            return 1;
        }
    }
    mpv_terminate_destroy(h);
    return 0;
}
