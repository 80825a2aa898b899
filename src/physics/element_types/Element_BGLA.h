#pragma once

#include "physics/tables/Element.h"

// BGLA: Broken Glass, heavy particles formed when glass breaks under pressure. Meltable. Bagels.
class Element_BGLA : public Element
{
public:
    Element_BGLA();
};
