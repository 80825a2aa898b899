#pragma once

#include "ElementStepFixture.h"

// Element tests of the electronics: sparks placed straight into conductors.
class ElectronicsFixture : public ElementStepFixture
{
protected:
    // Places conductor at (x, y) and turns it into a spark living in it with the given life. Returns its
    // index.
    int PlaceSpark(int conductor, int x, int y, int life)
    {
        const int index = Place(conductor, x, y);
        sim->ChangeParticleType(index, x, y, PT_SPRK);
        sim->particles[index].ctype = conductor;
        sim->particles[index].life = life;
        return index;
    }
    bool IsSparkOf(int index, int conductor) const
    {
        return sim->particles[index].type == PT_SPRK && sim->particles[index].ctype == conductor;
    }
};
