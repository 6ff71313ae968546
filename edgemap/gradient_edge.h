#pragma once
// The edge-distance texture map: colours a shading point by its object-space distance to the
// nearest mesh edge that passes the map's conditions, through a colour ramp whose markers may
// carry maps of their own.
//
// References: 0 the UVW generator, 1 the parameter block, 2 the texture output, then two per
// ramp marker i: 3 + 2i its base map, 4 + 2i its transparent map. The block's "marker_map" table
// mirrors references 3 on and is kept at 2n entries for n markers. The map owns its ramp's edits:
// every edit that adds, removes, merges or reorders markers tells it, so that the host's reference
// records always follow the markers' maps.
//
// Shading may run on several render threads at once; the edge caches are guarded by the lock,
// everything else is only read while a render runs.
#include <atomic>
#include <memory>
#include <vector>
#include "bitmap.h"
#include "chunk_io.h"
#include "edgemap/edge_cache.h"
#include "edgemap/edge_cache_lease.h"
#include "edgemap/gradient_edge_params.h"
#include "edgemap/gradient_ramp.h"
#include "edgemap/os_mutex.h"
#include "param_block2.h"
#include "texmap.h"
#include "texture_output.h"

class GradientEdgeDlgProc;

// A position read from a file or typed: above 1 becomes 1, below 0.0001 becomes 0, and so does a
// position that is not a number (what a division by a Distance of 0 once stored for a typed 0).
float ClampRampPosition(float position);

class GradientEdge : public MultiTex, private RampOwner {
public:
    GradientEdge();
    ~GradientEdge() override;

    void GetClassName(MSTR& s) override;
    Class_ID ClassID() override;

    // Sub-animatables: 0 the UVW generator, 1 the block, 2 the texture output, i >= 3 the
    // sub-texture map i - 3; there are 2n of them, so the track view shows the first 2n - 3 maps.
    int NumSubs() override;
    Animatable* SubAnim(int i) override;
    MSTR SubAnimName(int i) override;
    int SubNumToRefNum(int subNum) override { return subNum + GE_REF_FIRST_MARKER_MAP; }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return pblock; }
    IParamBlock2* GetParamBlockByID(BlockID id) override;

    int NumRefs() override;
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
    // Chunk 0x4000 the base's data, chunk 0x4001 the markers (82 bytes each, after their count).
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

    // Re-reads the parameters at t, drops the edge caches and the viewport image, updates every
    // map; valid is narrowed to the parameters' validity.
    void Update(TimeValue t, Interval& valid) override;
    // Default UVW generator and output (or theirs reset), no marker maps, the default ramp.
    void Reset() override;
    Interval Validity(TimeValue t) override;
    // The editor's master dialog with the texture output's dialog attached and this map's own
    // dialog procedure on the rollout; the editor window is kept for the map buttons' requests.
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;
    ULONG LocalRequirements(int subMtlNum) override;
    void LocalMappingsRequired(int subMtlNum, BitArray& mapreq, BitArray& bumpreq) override;

    // Shading; see gradient_edge_shade.cpp.
    AColor EvalColor(ShadeContext& sc) override;
    float EvalMono(ShadeContext& sc) override;
    Point3 EvalNormalPerturb(ShadeContext& sc) override;

    // The viewport image: the ramp's stored colours from left (0) to right (1), every row alike.
    BOOL SupportTexDisplay() override { return TRUE; }
    DWORD_PTR GetActiveTexHandle(TimeValue t, TexHandleMaker& thmaker) override;
    void ActivateTexDisplay(BOOL onoff) override;
    BITMAPINFO* GetVPDisplayDIB(TimeValue t, TexHandleMaker& thmaker, Interval& valid, BOOL mono = FALSE,
                                BOOL forceW = 0, BOOL forceH = 0) override;
    // A size by size 64-bit bitmap of the ramp; null when the bitmap cannot be made.
    Bitmap* BuildViewportBitmap(int size);
    // Deletes the viewport handle, if any, and empties its validity.
    void DiscardTexHandle();

    // What the UVW generator answers.
    void GetUVTransform(Matrix3& uvtrans) override;
    int GetTextureTiling() override;
    void InitSlotType(int sType) override;
    int GetUVWSource() override;
    int GetMapChannel() override;
    UVGen* GetTheUVGen() override { return uvGen; }
    void SetOutputLevel(TimeValue t, float v) override;
    BOOL LocalOutputMeaningful() override { return TRUE; }

    // The markers' maps: sub-texture map j is reference j + 3.
    int NumSubTexmaps() override;
    Texmap* GetSubTexmap(int i) override;
    void SetSubTexmap(int i, Texmap* m) override;
    MSTR GetSubTexmapSlotName(int i) override;
    // Hands the texture output's dialog of the last dialog creation the texture output.
    BOOL SetDlgThing(ParamDlg* dlg) override;

    // The open dialog, null when none.
    GradientEdgeDlgProc* CurrentDialog() const { return currentDialog; }
    void SetCurrentDialog(GradientEdgeDlgProc* dlg) { currentDialog = dlg; }
    HWND MaterialEditorWindow() const { return materialEditor; }

    // The ramp. Its edits that add, remove, merge or reorder markers, whoever makes them, move this
    // map's references on the markers' maps along with the markers (see MarkersChanging).
    GradientRamp& Ramp() { return ramp; }

    // The edge cache of a node, built at time t on the first request after the last clear, alive
    // as long as the lease, even when another thread clears the caches meanwhile: that clear waits
    // for the lease to end. A thread holds one lease at a time.
    EdgeCacheLease GetEdgeCache(ULONG handle, TimeValue t);
    void ClearEdgeCaches();

    // The parameters copied by the last update.
    float Distance() const { return distance; }
    // The dialog's Distance spinner writes here at once, ahead of the next update.
    void SetDistance(float d) { distance = d; }
    int32_t CMult() const { return cMult; }
    const EdgeConditions& Conditions() const { return conditions; }

private:
    int markerCount() const { return static_cast<int>(ramp.markers.size()); }
    // The markers' maps in reference order (base, transparent, base, ...).
    std::vector<Texmap*> markerMaps() const;
    // Moves the host's reference records from the maps the markers had (before) to those they
    // have now; maps no marker keeps are released.
    void followMarkerMaps(const std::vector<Texmap*>& before);
    void setMarkerMapCount();
    void MarkersChanging() override;
    void MarkersChanged() override;

    // Sorts and merges the loaded markers once the loader has set the references, which are
    // numbered by the markers as stored: done earlier, the loader would put the maps on the wrong
    // markers, and a merge would leave more references than the map has.
    class LoadedMarkers : public PostLoadCallback {
    public:
        explicit LoadedMarkers(GradientRamp& ramp) : ramp(ramp) {}
        void proc(ILoad*) override { ramp.SortAndMergeMarkers(); }

    private:
        GradientRamp& ramp;
    };

    // The texture output's dialog made by the last dialog creation, of whichever map.
    static ParamDlg* texOutputDlg;

    HWND materialEditor = nullptr;
    IParamBlock2* pblock = nullptr;
    GradientEdgeDlgProc* currentDialog = nullptr;
    TextureOutput* texOut = nullptr;
    UVGen* uvGen = nullptr;
    Interval ivalid;

    float distance = 0.1f;
    EdgeConditions conditions;
    int32_t cMult = 2;

    std::vector<std::shared_ptr<const EdgeCache>> edgeCaches;
    // Changes with every clear, to a value no map of the process has had before, so that what a
    // thread remembers of an earlier lookup is never taken for a current cache.
    std::atomic<uint64_t> cacheGeneration;
    friend class EdgeCacheLease;
    TexHandle* texHandle = nullptr;
    Interval texHandleValid;
    OsMng::CMutex lock;
    GradientRamp ramp;
    std::vector<Texmap*> mapsBeforeEdit;  // the markers' maps when the open ramp edit began
    LoadedMarkers loadedMarkers{ramp};
};
