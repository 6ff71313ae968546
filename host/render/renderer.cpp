#include "renderer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include "core_interface.h"
#include "mtl.h"
#include "ray_caster.h"
#include "ray_range.h"
#include "render_sampler.h"

namespace {

// How often the user-interface thread looks at the progress and the cancel request.
constexpr auto kPollInterval = std::chrono::milliseconds(50);

DWORD WINAPI noWork(LPVOID) { return 0; }

// The rows of one picture, handed out one at a time to whichever worker asks first. Every row
// is shaded by exactly one worker from its own context, so the picture is the same whatever
// the number of workers.
class RowQueue {
public:
    RowQueue(const RenderSampler& sampler, RenderedImage& image) : sampler(sampler), image(image) {}

    void Work() {
        RenderShadeContext sc = sampler.NewContext();
        for (int y = next++; y < image.height && !stop; y = next++) {
            shadeRow(y, sc);
            std::lock_guard lock(mutex);
            ++done;
            changed.notify_one();
        }
    }

    // Waits up to one poll interval for more rows; answers the rows finished so far.
    int WaitForRows(int seen) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, kPollInterval, [&] { return done != seen; });
        return done;
    }

    void Stop() { stop = true; }

private:
    void shadeRow(int y, RenderShadeContext& sc) {
        const std::size_t row = std::size_t(y) * image.width;
        for (int x = 0; x < image.width; ++x)
            image.pixels[row + x] = sampler.Sample(x, y, sc, image.gbufferIds[row + x]);
    }

    const RenderSampler& sampler;
    RenderedImage& image;
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable changed;
    int done = 0;
};

// Runs the workers while this thread keeps the progress bar and polls the cancel request. A
// request made before the rows start, while the scene loaded or its geometry was built, counts
// as much as one made during them: no row is shaded.
bool renderRows(RowQueue& rows, int height, int threadCount) {
    Interface* ip = GetCOREInterface();
    if (ip->GetCancel()) return false;
    ip->ProgressStart(_M("Rendering"), TRUE, noWork, nullptr);
    std::vector<std::thread> workers;
    for (int i = 0; i < threadCount; ++i) workers.emplace_back([&rows] { rows.Work(); });
    bool cancelled = false;
    for (int done = 0; done < height;) {
        done = rows.WaitForRows(done);
        ip->ProgressUpdate(done * 100 / height);
        if (done < height && ip->GetCancel()) {
            cancelled = true;
            rows.Stop();
            break;
        }
    }
    for (std::thread& w : workers) w.join();
    ip->ProgressEnd();
    return !cancelled;
}

// Materials bring their parameters and maps up to the render time before any worker shades with
// them, as the host has them do before every render.
void updateMaterials(const std::vector<INode*>& nodes, TimeValue t) {
    for (INode* node : nodes) {
        if (Mtl* mtl = node->GetMtl()) {
            Interval valid = FOREVER;
            mtl->Update(t, valid);
        }
    }
}

bool allocate(RenderedImage& image, const RenderSettings& settings, std::string& error) {
    try {
        image.Resize(settings.width, settings.height);
    } catch (const std::bad_alloc&) {
        image = RenderedImage();
        const std::size_t bytes = std::size_t(settings.width) * settings.height * (sizeof(AColor) + sizeof(int));
        error = "not enough memory for a " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                " picture (" + std::to_string(bytes >> 20) + " MiB)";
        return false;
    }
    std::fill(image.pixels.begin(), image.pixels.end(), settings.background);
    return true;
}

}  // namespace

int DefaultRenderThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

RenderResult Render(const std::vector<INode*>& nodes, const RenderSettings& settings, RenderedImage& image,
                    std::string& error) {
    if (settings.width <= 0 || settings.height <= 0 || settings.threads < 0) {
        error = "a render needs a picture size above zero and a thread count of zero or more";
        return RenderResult::Failed;
    }
    // The picture is the largest block a render asks for: taken first, a render too large for the
    // memory fails before any geometry is built.
    if (!allocate(image, settings, error)) return RenderResult::Failed;
    RayCaster caster;
    if (!caster.Build(nodes, settings.time, error)) return RenderResult::Failed;
    const float aspect = float(settings.width) / float(settings.height);
    const RenderCamera camera = settings.camera ? *settings.camera : RenderCamera::Framing(caster.Bounds(), aspect);
    if (!CameraRaysInRange(camera, settings.width, settings.height)) {
        error = settings.camera ? "the camera stands or looks beyond the coordinates a render can cast rays in (1.8e18)"
                                : "the scene spans too far to frame: a camera seeing all of it would stand beyond the "
                                  "coordinates a render can cast rays in (1.8e18)";
        return RenderResult::Failed;
    }

    updateMaterials(nodes, settings.time);
    RenderLighting lighting(camera);
    const RenderSampler sampler(caster, camera, settings, lighting);
    RowQueue rows(sampler, image);
    const int threads = std::min(settings.threads ? settings.threads : DefaultRenderThreads(), settings.height);
    return renderRows(rows, settings.height, threads) ? RenderResult::Done : RenderResult::Cancelled;
}
