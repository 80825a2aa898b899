#pragma once

#include "physics/Simulation.h"

#include <memory>
#include <string>
#include <vector>

class Brush;
class Snapshot;

// What a soak run may switch on; the Newtonian gravity worker runs on its own thread, so a run with it
// replays its painting exactly but its field only as closely as the worker's timing allows.
struct SoakOptions
{
    bool newtonianGravity = true;
    // Frames between a snapshot being taken and put back, and between save round trips.
    int snapshotEvery = 40;
    int saveRoundTripEvery = 60;
};

// One seeded soak of the whole element set on a walled field: random painting of every available
// element, walls, fans, decoration, signs, tool strokes and stamps between frames, with snapshots put
// back and the field sent through a save now and then, and the field checked after every frame. Everything is
// drawn from the simulation's generator, so a seed and a frame number replay a failure.
class SoakRun
{
public:
    SoakRun(unsigned seed, SoakOptions options = {});
    ~SoakRun();
    SoakRun(const SoakRun&) = delete;
    SoakRun& operator=(const SoakRun&) = delete;

    // Runs up to count more frames; false at the first frame that leaves the field inconsistent, with
    // failure naming the seed, the frame and the first violations.
    bool RunFrames(int count, std::string* failure);

    Simulation& Field() { return *sim; }
    int FramesRun() const { return frame; }
    // The sum over the frames run of the particles alive after each.
    long long ParticleFrames() const { return particleFrames; }

private:
    void PaintWalledField();
    void DisturbField();
    void PaintElementBlob(int type);
    void PaintWalls();
    void StrokeTool();
    void Decorate();
    void ChangeSigns();
    void SetRandomProperty();
    void SwitchOptions();
    void PlaceStamp();
    void PutBackOrTakeSnapshot();
    // Sends the field through a save; the particles of each type it loses or gains, one line each.
    std::vector<std::string> SendThroughSave();
    int RandomAvailableElement();
    int RandomX();
    int RandomY();
    // A coordinate a short stroke away from coordinate; painting calls skip what leaves the field.
    int Near(int coordinate);

    std::unique_ptr<Simulation> sim;
    std::unique_ptr<Brush> brush;
    std::unique_ptr<Snapshot> snapshot;
    unsigned seed;
    SoakOptions options;
    int frame = 0;
    long long particleFrames = 0;
};
