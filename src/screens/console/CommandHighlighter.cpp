/*
 * Hands the edited textbox to the console view, which does the colouring.
 */
#include "screens/console/CommandHighlighter.h"

#include "screens/console/ConsoleView.h"

void CommandHighlighter::OnTextChanged(ui::Textbox* box)
{
    view->ShowHighlighted(box);
}
