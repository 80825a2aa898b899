/*
 * Runs and colours the console's command lines. A line is split at blanks into a queue, and
 * Evaluate takes words off its front; a command word goes to RunCommand, whose handler calls
 * Evaluate again for its own arguments, so commands nest without brackets. Handlers act on the
 * simulation or the host and return a value that an outer command can use. Errors are thrown as
 * GeneralException and caught in ExecuteCommand, which leaves a message or a result's text in
 * lastError. Colouring shares the splitting and classification but runs nothing.
 */
#include "screens/console/GBXScriptInterface.h"

#include "physics/Simulation.h"
#include "physics/SimulationConstants.h"
#include "physics/heat/TemperatureRange.h"
#include "physics/particles/Particle.h"
#include "physics/particles/PixelRounding.h"
#include "physics/tables/ElementIds.h"
#include "screens/console/GeneralException.h"
#include "screens/console/ScriptHost.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// Deeper commands than this end the line, so that no line can exhaust the stack.
constexpr int kMaxNesting = 200;
constexpr int kBubbleRadius = 18;

// ClassifyWord matches these exactly, case included. A new command needs an entry both here and in
// RunCommand's table; left out here, its word would be read as a plain string.
const char* const kCommandWords[] = {"set", "create", "delete", "kill", "load", "reset", "bubble", "quit"};

bool IsHexDigit(char c)
{
    // The cast is needed because isxdigit is undefined for negative char values other than EOF.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool AllFrom(const std::string& word, size_t start, bool (*accept)(char))
{
    for (size_t i = start; i < word.size(); i++)
    {
        if (!accept(word[i]))
        {
            return false;
        }
    }
    return true;
}

// strtol in base 10, cut to its low 32 bits as the language's numbers are.
int ParseDecimal(const char* text)
{
    long value = std::strtol(text, nullptr, 10);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long>(value)));
}

bool EqualIgnoringCase(const std::string& a, const char* b)
{
    size_t length = std::strlen(b);
    if (a.size() != length)
    {
        return false;
    }
    for (size_t i = 0; i < length; i++)
    {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        {
            return false;
        }
    }
    return true;
}

// The kind the particle's field list gives the field at offset; FindParticleProperty found it there.
int FieldKindAt(int offset)
{
    for (const FieldDescriptor& descriptor : Particle::Fields())
    {
        if (static_cast<int>(descriptor.offset) == offset)
        {
            return descriptor.kind;
        }
    }
    return -1;
}

bool InsideField(int x, int y)
{
    return x >= 0 && x < kFieldWidth && y >= 0 && y < kFieldHeight;
}

ScriptValue ParsePointWord(const std::string& word)
{
    // Evaluate calls this only for words classified as points, so there is a comma to find.
    // "100,50" splits into 100 and 50, and ",50" gives 0 for x.
    size_t comma = word.find(',');
    return ScriptValue::MakePoint(ParseDecimal(word.substr(0, comma).c_str()),
                                  ParseDecimal(word.c_str() + comma + 1));
}
} // namespace

GBXScriptInterface::GBXScriptInterface(Simulation* simulation, ScriptHost* host)
    : simulation(simulation), host(host)
{
}

GBXScriptInterface::WordQueue GBXScriptInterface::SplitWords(const std::string& line)
{
    WordQueue words;
    size_t start = 0;
    for (;;)
    {
        // Adjacent blanks yield empty words, which lets the coloured text keep its spacing. Even
        // an empty line gives one word.
        size_t blank = line.find(' ', start);
        if (blank == std::string::npos)
        {
            words.push_back(line.substr(start));
            return words;
        }
        words.push_back(line.substr(start, blank - start));
        start = blank + 1;
    }
}

ScriptValueKind GBXScriptInterface::ClassifyWord(const std::string& word)
{
    for (const char* command : kCommandWords)
    {
        if (word == command)
        {
            return KindFunction;
        }
    }
    // Digits, with an optional leading minus, are skipped until another character decides the
    // kind: "12" is a Number, "1.5" a Float, "3,4" a Point and "20C" a String. An empty word never
    // enters the loop and counts as a Number.
    for (size_t i = 0; i < word.size(); i++)
    {
        char c = word[i];
        if (IsDigit(c) || (c == '-' && i == 0))
        {
            continue;
        }
        bool last = i + 1 == word.size();
        switch (c)
        {
        case '.':
            return !last && AllFrom(word, i + 1, IsHexDigit) ? KindFloat : KindString;
        case ',':
            return !last && AllFrom(word, i + 1, IsDigit) ? KindPoint : KindString;
        case '#':
            return !last && AllFrom(word, i + 1, IsHexDigit) ? KindNumber : KindString;
        case 'x':
            return i > 0 && word[i - 1] == '0' && !last && AllFrom(word, i + 1, IsHexDigit) ? KindNumber
                                                                                            : KindString;
        default:
            return KindString;
        }
    }
    return KindNumber;
}

int GBXScriptInterface::ParseInteger(const char* word)
{
    const char* digits = nullptr;
    if (word[0] == '#')
    {
        digits = word + 1;
    }
    else if (word[0] == '0' && word[1] == 'x')
    {
        digits = word + 2;
    }
    if (!digits)
    {
        return ParseDecimal(word);
    }
    // Unsigned arithmetic wraps, so only the low 32 bits survive: "0x1F" gives 1 * 16 + 15 = 31,
    // and "#FFFFFFFF" becomes -1.
    uint32_t value = 0;
    for (; IsHexDigit(*digits); digits++)
    {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*digits)));
        value = value * 16u + static_cast<uint32_t>(IsDigit(c) ? c - '0' : c - 'a' + 10);
    }
    return static_cast<int32_t>(value);
}

std::string GBXScriptInterface::HighlightCommand(const std::string& line)
{
    std::string out;
    for (const std::string& word : SplitWords(line))
    {
        switch (ClassifyWord(word))
        {
        case KindNumber:
        case KindPoint:
            out += "\bo";
            break;
        case KindFunction:
            out += "\bt";
            break;
        case KindFloat:
            out += "\bw";
            break;
        default:
            out += "\bg";
            break;
        }
        out += word;
        // Puts back the blank that SplitWords took out; the last word gets one too.
        out += ' ';
    }
    return out;
}

int GBXScriptInterface::FindParticleProperty(const std::string& name, PropertyFormat& format)
{
    const std::string field = name == "dcolor" ? "dcolour" : name;
    if (field == "flags")
    {
        // Refused by name before the list is searched, so set reports it as an invalid property.
        return -1;
    }
    for (const FieldDescriptor& descriptor : Particle::Fields())
    {
        if (descriptor.name != field)
        {
            continue;
        }
        // The type field is singled out before its stored kind is considered, so that CmdSet
        // checks the value as an element id.
        format = field == "type"                 ? PropertyFormat::ElementId
                 : descriptor.kind == FieldFloat ? PropertyFormat::Real
                                                 : PropertyFormat::Integer;
        return static_cast<int>(descriptor.offset);
    }
    return -1;
}

int GBXScriptInterface::FindElement(const std::string& name) const
{
    // These three names take precedence over the element table searched below.
    if (EqualIgnoringCase(name, "C4"))
    {
        return PT_PLEX;
    }
    if (EqualIgnoringCase(name, "C5"))
    {
        return PT_C5;
    }
    if (EqualIgnoringCase(name, "NONE"))
    {
        return PT_NONE;
    }
    for (int id = 1; id < kElementSlots; id++)
    {
        const Element& element = simulation->elements[id];
        // The name is tested for null first because EqualIgnoringCase measures it with strlen. The
        // lowest matching id wins.
        if (element.Available && element.Name && EqualIgnoringCase(name, element.Name))
        {
            return id;
        }
    }
    return -1;
}

int GBXScriptInterface::ExecuteCommand(const std::string& line)
{
    lastError.clear();
    WordQueue words = SplitWords(line);
    std::deque<ScriptValue> results;
    try
    {
        // The loop runs until the queue is empty, so one line may hold several commands. An error
        // drops the words still waiting, but changes already made to the field stay.
        while (!words.empty())
        {
            results.push_back(Evaluate(words));
        }
    }
    catch (const GeneralException& error)
    {
        lastError = error.Message();
    }
    // SplitWords gives at least one word, so no results means that the first evaluation threw; its
    // message is already in lastError.
    if (results.empty())
    {
        return -1;
    }
    try
    {
        // On success lastError carries the text of the first value, which the console can show as
        // the line's result.
        lastError = results.front().AsString().StringValue();
    }
    catch (const GeneralException& error)
    {
        // A Float has no text form: the line reports that instead of a result.
        lastError = error.Message();
        return -1;
    }
    return 0;
}

ScriptValue GBXScriptInterface::Evaluate(WordQueue& words)
{
    // Running out of words does not throw here: the command receives a default value and has to
    // judge it by its own kind checks.
    if (words.empty())
    {
        return ScriptValue();
    }
    std::string word = words.front();
    words.pop_front();
    switch (ClassifyWord(word))
    {
    case KindNumber:
        return ScriptValue::MakeNumber(ParseInteger(word.c_str()));
    case KindFloat:
        return ScriptValue::MakeFloat(std::strtof(word.c_str(), nullptr));
    case KindPoint:
        return ParsePointWord(word);
    case KindFunction:
        // The queue is shared, so a command takes its arguments from the words that follow. In
        // "set temp create 5 100,50 20C", create uses up two words and its result becomes the
        // selector for set.
        return RunCommand(word, words);
    default:
        return ScriptValue::MakeString(word);
    }
}

ScriptValue GBXScriptInterface::RunCommand(const std::string& word, WordQueue& words)
{
    // With 200 commands already active, the next one is refused before its handler runs.
    if (depth >= kMaxNesting)
    {
        throw GeneralException("Commands nested too deeply");
    }
    // The destructor lowers the count even when an exception unwinds, so a failed line does not
    // leave less depth for the next.
    struct DepthGuard
    {
        int& depth;
        explicit DepthGuard(int& depth) : depth(depth) { depth++; }
        ~DepthGuard() { depth--; }
    } guard(depth);

    using Command = ScriptValue (GBXScriptInterface::*)(WordQueue&);
    static const struct
    {
        const char* word;
        Command command;
    } commands[] = {
        {"set", &GBXScriptInterface::CmdSet},       {"create", &GBXScriptInterface::CmdCreate},
        {"delete", &GBXScriptInterface::CmdDelete}, {"kill", &GBXScriptInterface::CmdDelete},
        {"load", &GBXScriptInterface::CmdLoad},     {"reset", &GBXScriptInterface::CmdReset},
        {"bubble", &GBXScriptInterface::CmdBubble}, {"quit", &GBXScriptInterface::CmdQuit},
    };
    for (const auto& entry : commands)
    {
        if (word == entry.word)
        {
            return (this->*entry.command)(words);
        }
    }
    // Reached only if a word in kCommandWords has no entry in the table above.
    return ScriptValue::MakeString(word);
}

int GBXScriptInterface::ParticleIndexAt(int x, int y) const
{
    // An entry in the photon map wins over one in the particle map, and 0 in both means an empty
    // cell. The maps are indexed row first and without a range check, so callers must test
    // InsideField beforehand.
    int32_t entry = simulation->photonMap[y][x] ? simulation->photonMap[y][x] : simulation->particleMap[y][x];
    return entry ? MapEntryIndex(entry) : -1;
}

bool GBXScriptInterface::SetProperty(int index, int offset, PropertyFormat format, int n, float f)
{
    if (format != PropertyFormat::Real)
    {
        return simulation->SetParticleProperty(index, offset, n, FieldKindAt(offset));
    }
    // Of the real properties only temp is clamped; the others keep the value given.
    if (offset == static_cast<int>(offsetof(Particle, temp)))
    {
        f = ClampTemperature(f);
    }
    int bits;
    // The simulation takes the value as an int, so the float's bits are copied, not converted:
    // 1.0f travels as 0x3F800000, and FieldFloat says how to read it.
    std::memcpy(&bits, &f, sizeof bits);
    return simulation->SetParticleProperty(index, offset, bits, FieldFloat);
}

ScriptValue GBXScriptInterface::CmdSet(WordQueue& words)
{
    // The order of these three calls is the order of the words. All are evaluated before the
    // property name is checked, so a nested command has already acted when a bad name is refused.
    std::string property = Evaluate(words).AsString().StringValue();
    ScriptValue selector = Evaluate(words);
    ScriptValue value = Evaluate(words);

    PropertyFormat format = PropertyFormat::Integer;
    int offset = FindParticleProperty(property, format);
    if (offset < 0)
    {
        throw GeneralException("Invalid property");
    }

    // Both forms are prepared because SetProperty uses f for a Real property and n for the others.
    int n = 0;
    float f = 0.0f;
    switch (value.Kind())
    {
    case KindNumber:
        n = value.NumberValue();
        f = static_cast<float>(n);
        break;
    case KindFloat:
        f = value.FloatValue();
        // A real property takes the decimal as it is; only a property that stores a whole number needs
        // one, and a float beyond the int range has none.
        if (format != PropertyFormat::Real)
        {
            n = value.AsNumber().NumberValue();
        }
        break;
    case KindString:
    {
        const std::string& text = value.StringValue();
        if (property == "temp")
        {
            // The last character picks the unit and the rest is the number of degrees. 20C and 68F
            // both give 293.15, since (68 - 32) * 5 / 9 = 20. Plain numbers carry no unit and are
            // not converted.
            char unit = text.empty() ? 0 : text.back();
            if (unit != 'C' && unit != 'F')
            {
                throw GeneralException("Invalid value for assignment");
            }
            double v = std::strtod(text.substr(0, text.size() - 1).c_str(), nullptr);
            f = static_cast<float>(unit == 'C' ? v + 273.15 : (v - 32.0) * 5.0 / 9.0 + 273.15);
            break;
        }
        n = FindElement(text);
        if (n < 0)
        {
            throw GeneralException(EqualIgnoringCase(text, "cake") ? "Cake is a lie, not an element"
                                                                   : "Invalid element");
        }
        // A real property named by an element receives its id.
        f = static_cast<float>(n);
        break;
    }
    default:
        throw GeneralException("Invalid value for assignment");
    }

    // A type given as a number has not been looked up yet, so it is checked here, before set
    // writes to a particle. The range test must come first to keep the table index valid.
    if (format == PropertyFormat::ElementId &&
        (n < 0 || n >= kElementSlots || !simulation->elements[n].Available))
    {
        throw GeneralException("Invalid element");
    }

    int selected = 0;
    switch (selector.Kind())
    {
    case KindNumber:
    {
        int index = selector.NumberValue();
        // The range is tested before the array is read; a type of 0 marks an unused slot.
        if (index < 0 || index >= kMaxParticles || !simulation->particles[index].type)
        {
            throw GeneralException("Invalid particle");
        }
        selected = SetProperty(index, offset, format, n, f) ? 1 : 0;
        break;
    }
    case KindPoint:
    {
        auto [x, y] = selector.PointValue();
        if (!InsideField(x, y))
        {
            throw GeneralException("Invalid position");
        }
        int index = ParticleIndexAt(x, y);
        if (index < 0)
        {
            throw GeneralException("Invalid particle");
        }
        selected = SetProperty(index, offset, format, n, f) ? 1 : 0;
        break;
    }
    case KindString:
    {
        // A type of -1 stands for all types, which is why a failed lookup has to throw and not
        // fall through to the loop.
        int type = -1;
        if (selector.StringValue() != "all")
        {
            type = FindElement(selector.StringValue());
            if (type < 0)
            {
                throw GeneralException("Invalid particle type");
            }
            if (type == PT_NONE)
            {
                throw GeneralException("Cannot set properties of particles that do not exist");
            }
        }
        for (int index = 0; index < kMaxParticles; index++)
        {
            int current = simulation->particles[index].type;
            // The type is read before the write and each slot is visited once, so "set type"
            // cannot match a particle again through its new type. Only writes that succeed are
            // counted.
            if (current && (type < 0 || current == type) && SetProperty(index, offset, format, n, f))
            {
                selected++;
            }
        }
        break;
    }
    default:
        throw GeneralException("Invalid selector");
    }
    return ScriptValue::MakeNumber(selected);
}

ScriptValue GBXScriptInterface::CmdCreate(WordQueue& words)
{
    ScriptValue typeValue = Evaluate(words);
    // AsPoint also reads strings such as "10,-5", which ClassifyWord does not take as points; the
    // field test below then refuses that one for its negative y.
    auto [x, y] = Evaluate(words).AsPoint().PointValue();

    int type = 0;
    if (typeValue.Kind() == KindNumber)
    {
        type = typeValue.NumberValue();
    }
    else if (typeValue.Kind() == KindString)
    {
        type = FindElement(typeValue.StringValue());
    }
    else
    {
        throw GeneralException("Invalid type");
    }
    if (type < 0)
    {
        throw GeneralException("Invalid particle type");
    }
    if (!InsideField(x, y))
    {
        throw GeneralException("Invalid position");
    }
    // The low byte is the element and the bits above it a variant: 517 is 2 * 256 + 5, so element
    // 5 with variant 2. Ids below 256 have no variant and pass -1.
    int variant = type >> 8;
    int element = variant ? (type & 0xFF) : type;
    return ScriptValue::MakeNumber(simulation->CreateParticle(-1, x, y, element, variant ? variant : -1));
}

ScriptValue GBXScriptInterface::CmdDelete(WordQueue& words)
{
    ScriptValue reference = Evaluate(words);
    // A point names a cell and a number names a particle index. Nothing is converted here, so a
    // string or a float is refused.
    if (reference.Kind() == KindPoint)
    {
        auto [x, y] = reference.PointValue();
        if (!InsideField(x, y))
        {
            throw GeneralException("Invalid position");
        }
        simulation->RemoveParticleAt(x, y);
    }
    else if (reference.Kind() == KindNumber)
    {
        int index = reference.NumberValue();
        if (index < 0 || index >= kMaxParticles)
        {
            throw GeneralException("Invalid particle index");
        }
        simulation->RemoveParticle(index);
    }
    else
    {
        throw GeneralException("Invalid particle reference");
    }
    return ScriptValue::MakeNumber(0);
}

ScriptValue GBXScriptInterface::CmdLoad(WordQueue& words)
{
    // AsNumber also takes a float and drops its fraction, so 12.9 asks for save 12.
    int saveId = Evaluate(words).AsNumber().NumberValue();
    if (saveId < 1)
    {
        throw GeneralException("Invalid save ID");
    }
    host->ShowSavePreview(saveId, 0, false);
    return ScriptValue::MakeNumber(0);
}

ScriptValue GBXScriptInterface::CmdReset(WordQueue& words)
{
    // A number or point becomes text that matches no name below and ends in the unknown reset
    // error, while a float already throws in AsString.
    std::string what = Evaluate(words).AsString().StringValue();
    if (what == "pressure")
    {
        simulation->ClearPressure();
    }
    else if (what == "velocity")
    {
        simulation->ClearAirVelocity();
    }
    else if (what == "sparks")
    {
        host->ClearAllSparks();
    }
    else if (what == "temp")
    {
        simulation->ResetTemperatures();
    }
    else
    {
        throw GeneralException("Unknown reset command");
    }
    return ScriptValue::MakeNumber(0);
}

int GBXScriptInterface::CreateSoap(int x, int y)
{
    return simulation->CreateParticle(-1, x, y, PT_SOAP, -1);
}

ScriptValue GBXScriptInterface::CmdBubble(WordQueue& words)
{
    auto [x, y] = Evaluate(words).AsPoint().PointValue();
    if (!InsideField(x, y))
    {
        throw GeneralException("Invalid position");
    }
    // Particles that cannot be made leave a gap: the ring links those made and closes over them.
    int first = CreateSoap(x + kBubbleRadius, y);
    // Tracks the last particle made; it is negative as long as none has been.
    int previous = first;
    // Thirty steps of 0.2 radians end at 6.0, short of the full turn of about 6.28, so the last
    // point does not fall back on the first.
    for (int i = 1; i <= 30; i++)
    {
        float angle = static_cast<float>(i * 0.2);
        // The casts drop the fraction: around 100,100 the first step gives about 117.64 and
        // 103.58, so the particle goes to 117,103.
        int made = CreateSoap(static_cast<int>(x + kBubbleRadius * std::cos(angle)),
                              static_cast<int>(y + kBubbleRadius * std::sin(angle)));
        if (made < 0)
        {
            continue;
        }
        if (previous >= 0)
        {
            simulation->LinkSoap(previous, made);
        }
        else
        {
            // Neither the starting point nor an earlier step produced a particle, so the ring
            // begins with this one.
            first = made;
        }
        previous = made;
    }
    // Closing the ring takes at least two particles; a single one would be linked to itself.
    if (first >= 0 && previous != first)
    {
        simulation->LinkSoap(previous, first);
    }
    return ScriptValue::MakeNumber(0);
}

ScriptValue GBXScriptInterface::CmdQuit(WordQueue&)
{
    host->Quit();
    return ScriptValue::MakeNumber(0);
}
