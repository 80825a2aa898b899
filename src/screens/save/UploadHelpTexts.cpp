/*
 * Holds the two long texts as constant character arrays, with no code that runs. A const array at
 * namespace scope is private to its own source file unless an extern declaration comes first, so
 * the header must stay included above the definitions or other files fail to link. The header
 * gives no array size, so users elsewhere must read up to the terminating zero.
 */
#include "screens/save/UploadHelpTexts.h"

// Headings switch to the highlight colour ("\bt") and back to white ("\bw").
namespace upload_help
{
// Adjacent literals are joined with nothing between them: a piece that ends in mid-sentence needs
// its trailing space, and lines break in the text only where \n is written.
const char kPublishingHelp[] =
    "\btPublished and unpublished saves\bw\n"
    "A save has one of two privacy levels, chosen with the Publish box. Saves are unpublished unless the "
    "box is ticked.\n"
    "Published saves appear in the listing by date and count toward your average score. Unpublished saves "
    "do neither, but anyone who knows a save's id can still open it.\n\n"
    "\btResaving\bw\n"
    "The game screen's split save button resaves your simulation: its left part uploads the current "
    "simulation again, its right part changes the save's properties. Giving the save a new name makes an "
    "entirely new save, without the comments, votes or tags of the old one.\n\n"
    "\btPublishing later\bw\n"
    "You can publish or unpublish a save later in this same properties window, or by selecting your own "
    "saves in the online browser.\n\n"
    "\btThe front page\bw\n"
    "Young published saves that become popular reach the front page. Moderators can also promote saves to "
    "it or demote them from it.\n\n"
    "\btSave history\bw\n"
    "A short history of every save is kept. Open it with \"View History\" in a save tile's context menu.";

// Rule numbers are typed by hand, so adding or removing a rule means renumbering those after it.
// The \bw after a number keeps the highlight from running on into the rule's text.
const char kUploadRules[] =
    "\btSave uploading rules\bw\n"
    "These rules apply to every save uploaded to the server. Breaking them can get a save unpublished or "
    "deleted, and repeated breaking can get an account banned.\n\n"
    "\bt1.\bw No image plotting: saves drawn by a program from a picture are not allowed.\n"
    "\bt2.\bw No voting with several accounts, and no accounts made to vote.\n"
    "\bt3.\bw No hateful saves.\n"
    " - This covers saves that attack people for who they are.\n"
    "\bt4.\bw No sexual drawings.\n"
    "\bt5.\bw No asking for votes.\n"
    " - Signs or descriptions that beg for votes count too.\n"
    "\bt6.\bw Keep logos and link signs few.\n"
    "\bt7.\bw No excessive swearing.\n"
    "\bt8.\bw No text-only saves: a save shows a simulation, not just writing.\n"
    "\bt9.\bw Do not claim others' work as your own.\n"
    " - Give credit when you build on someone else's save.\n"
    "\bt10.\bw No saves built to lag the game.\n\n"
    "If you find a save that breaks these rules, please report it.";
} // namespace upload_help
