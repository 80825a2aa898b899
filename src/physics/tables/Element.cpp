/*
 * Supplies the defaults that an element class starts from, the draw routine those defaults point
 * to, and a description of the record's fields for editing by name. The base constructor runs
 * before the derived one, so a value the derived class leaves alone stays as set here. Drawing
 * goes the other way round: BasicDraw looks the record up again from the particle's type.
 */
#include "physics/tables/Element.h"

#include "physics/Simulation.h"
#include "physics/tables/PixelMode.h"
#include "physics/tables/RendererState.h"

// The transition limits lie just outside the ranges the tools clamp to: -257 and 257 against
// pressures of -256 to 256, and -1 and 10000 against temperatures of 0 to 9999. The targets are
// kNoTransition as well, so a derived class has to set both a limit and its target to get a
// transition. StepFunc and IconFunc start as null, while DrawFunc has a working default.
Element::Element()
    : InternalName("DEFAULT_INVALID"), Name(""), Colour(0xFF00FF), MenuVisible(0), MenuSection(0),
      Available(0), Advection(0.0f), AirDrag(-0.0f), AirLoss(1.0f), Loss(1.0f), Collision(0.0f),
      Gravity(0.0f), Diffusion(0.0f), HotAir(0.0f), Falldown(0), Flammable(0), Explosive(0), Meltable(0),
      Hardness(30), Weight(50), Temperature(273.15f), HeatConduct(128), Description("No description"),
      Properties(ELEM_SOLID), LowPressure(-257.0f), LowPressureTransition(kNoTransition),
      HighPressure(257.0f), HighPressureTransition(kNoTransition), LowTemperature(-1.0f),
      LowTemperatureTransition(kNoTransition), HighTemperature(10000.0f),
      HighTemperatureTransition(kNoTransition), StepFunc(nullptr), DrawFunc(&Element::BasicDraw),
      IconFunc(nullptr)
{
}

// Depends only on the type's properties and the values passed in, not on the single particle's
// state. That is what allows the non-zero result, which lets the renderer reuse the outputs for
// the whole element.
int Element::BasicDraw(RendererState* renderer, const Particle* particle, int, int, int* pixelMode, int*,
                       int* colourR, int* colourG, int* colourB, int* fireA, int* fireR, int* fireG,
                       int* fireB)
{
    const uint32_t properties = renderer->simulation->elements[particle->type].Properties;
    if (properties & ELEM_RADIOACTIVE)
    {
        *pixelMode |= PixelMode::Glow;
    }
    // These tests are not exclusive: an element with both the radioactive and the liquid bit gets
    // both modes.
    if (properties & ELEM_LIQUID)
    {
        *pixelMode |= PixelMode::Blur;
    }
    // Runs last, so clearing PlainKinds also acts on the modes chosen above, and FireBlend is set
    // after the clear so that it survives. The fire colour is half the incoming colour: a channel
    // of 255 gives 127. Without the gas bit the fire values stay as the caller passed them.
    if (properties & ELEM_GAS)
    {
        *pixelMode &= ~PixelMode::PlainKinds;
        *pixelMode |= PixelMode::FireBlend;
        *fireR = *colourR / 2;
        *fireG = *colourG / 2;
        *fireB = *colourB / 2;
        *fireA = 125;
        *pixelMode |= PixelMode::DecorationOnFire;
    }
    return 1;
}

// Returns offsets, not pointers, so the list stays valid after the local record is gone and
// applies to any Element.
std::vector<FieldDescriptor> Element::Fields()
{
    // Element has a virtual destructor, so offsetof is not available; measure on a real record.
    const Element record;
    // Subtracts the record's start address from the member's, both as byte pointers, which gives
    // the distance in bytes.
    const auto offset = [&record](const void* field)
    { return static_cast<size_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(&record)); };
    // Each kind has to match the member's storage, as HeatConduct shows: it is a single byte and
    // so is listed as FieldByte. Both spellings of the colour lead to the same member. State has
    // no member behind it, so its 0 is not a usable offset. InternalName, Available, the three
    // function pointers and StepIdleAmongOwnKind are left out, so they cannot be reached through
    // this list.
    return {
        {"Name", FieldText, offset(&record.Name)},
        {"Colour", FieldColour, offset(&record.Colour)},
        {"Color", FieldColour, offset(&record.Colour)},
        {"MenuVisible", FieldSignedInteger, offset(&record.MenuVisible)},
        {"MenuSection", FieldSignedInteger, offset(&record.MenuSection)},
        {"Advection", FieldFloat, offset(&record.Advection)},
        {"AirDrag", FieldFloat, offset(&record.AirDrag)},
        {"AirLoss", FieldFloat, offset(&record.AirLoss)},
        {"Loss", FieldFloat, offset(&record.Loss)},
        {"Collision", FieldFloat, offset(&record.Collision)},
        {"Gravity", FieldFloat, offset(&record.Gravity)},
        {"Diffusion", FieldFloat, offset(&record.Diffusion)},
        {"HotAir", FieldFloat, offset(&record.HotAir)},
        {"Falldown", FieldSignedInteger, offset(&record.Falldown)},
        {"Flammable", FieldSignedInteger, offset(&record.Flammable)},
        {"Explosive", FieldSignedInteger, offset(&record.Explosive)},
        {"Meltable", FieldSignedInteger, offset(&record.Meltable)},
        {"Hardness", FieldSignedInteger, offset(&record.Hardness)},
        {"Weight", FieldSignedInteger, offset(&record.Weight)},
        {"Temperature", FieldFloat, offset(&record.Temperature)},
        {"HeatConduct", FieldByte, offset(&record.HeatConduct)},
        {"Description", FieldText, offset(&record.Description)},
        {"State", FieldNoStorage, 0},
        {"Properties", FieldSignedInteger, offset(&record.Properties)},
        {"LowPressure", FieldFloat, offset(&record.LowPressure)},
        {"LowPressureTransition", FieldSignedInteger, offset(&record.LowPressureTransition)},
        {"HighPressure", FieldFloat, offset(&record.HighPressure)},
        {"HighPressureTransition", FieldSignedInteger, offset(&record.HighPressureTransition)},
        {"LowTemperature", FieldFloat, offset(&record.LowTemperature)},
        {"LowTemperatureTransition", FieldSignedInteger, offset(&record.LowTemperatureTransition)},
        {"HighTemperature", FieldFloat, offset(&record.HighTemperature)},
        {"HighTemperatureTransition", FieldSignedInteger, offset(&record.HighTemperatureTransition)},
    };
}
