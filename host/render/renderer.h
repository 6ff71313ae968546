#pragma once
// The stand-in host's renderer: one camera ray per pixel through the scene's meshes, shaded by the
// nodes' materials under the fixed lights of render_lighting.h. Rows go to worker threads, which
// shade at once through the same materials and maps, as a real renderer's do; the calling thread
// is the user-interface thread: it alone drives the host's progress bar and watches the user's
// cancel request, which stops the workers after the rows they are on.
#include <string>
#include <vector>
#include "inode.h"
#include "render_settings.h"

enum class RenderResult { Done, Cancelled, Failed };

// Renders the nodes into image (sized to the settings). The user's cancel request, made before the
// call or during it, answers Cancelled and leaves the rows not reached in the background colour;
// nothing clears the request. Failed gives the reason in error (a picture too large for the
// memory among them, found before any work).
RenderResult Render(const std::vector<INode*>& nodes, const RenderSettings& settings, RenderedImage& image,
                    std::string& error);

// The worker count a setting of 0 stands for: the machine's cores, at least one.
int DefaultRenderThreads();
