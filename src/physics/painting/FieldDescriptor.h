#pragma once

#include <cstddef>
#include <string>

// How a field of a record is stored, for generic property editing.
enum FieldKind : int
{
    FieldElementOrInteger = 0, // an integer that may also be given as an element name
    FieldColour = 1,
    FieldSignedInteger = 2,
    FieldUnsignedInteger = 3,
    FieldFloat = 4,
    FieldText = 5,
    FieldByte = 7,
    FieldNoStorage = 8,
};

// One field of a record: its name, kind and byte offset in the record.
struct FieldDescriptor
{
    std::string name;
    FieldKind kind;
    size_t offset;
};
