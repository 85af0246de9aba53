#pragma once
// The desktop (or phone) window and its OpenGL context, on SDL2. Landscape; resizable on the
// desktop, full screen on a phone. Desktop: OpenGL 3.3 core; phones (or when 3.3 core is
// missing): OpenGL ES 3.0. Touch and mouse arrive as pointer events.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "WindowEvent.h"

namespace qm {

struct WindowDesc {
    std::string title = "Quillmoor";
    int width = 1280, height = 720; ///< window size on the desktop, points
    bool fullscreen = false;        ///< always on a phone
    bool resizable = true;
    bool hidden = false;            ///< tests draw into a window never shown
    bool vsync = true;
    bool gles = false;              ///< ask for OpenGL ES 3.0 on the desktop too (tests of the phone path)
};

/// Why a window could not be opened.
enum class WindowFailure {
    None,
    NoDisplay, ///< no display to show it on (SDL would only draw offscreen, where nobody sees it)
    Other,     ///< the video system, the GL library or the context refused (logged)
};

class Window {
public:
    /// Opens a window with a current GL context; nullptr when it cannot, with the reason in
    /// failure when given (a missing display is left to the caller to explain; the rest is logged).
    static std::unique_ptr<Window> Open(const WindowDesc& desc, WindowFailure* failure = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Takes the next pending event; false when there is none.
    bool PollEvent(WindowEvent& out);
    /// Shows the finished frame.
    void SwapBuffers();
    /// Size of the GL framebuffer, pixels.
    glm::ivec2 drawableSize() const;
    /// True when the context is OpenGL ES (the shader version line differs).
    bool isGLES() const { return gles_; }
    /// The GL version string, for the log.
    std::string glVersion() const;
    /// Changes the title bar text.
    void SetTitle(const std::string& title);

private:
    Window() = default;
    int FingerSlot(long long fingerId, bool claim);

    void* window_ = nullptr;  // SDL_Window
    void* context_ = nullptr; // SDL_GLContext
    bool gles_ = false;
    std::vector<long long> fingers_; // slot -> SDL finger id (0: free)
    std::vector<bool> fingerUsed_;
};

} // namespace qm
