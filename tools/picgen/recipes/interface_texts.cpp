// The English words of the interface pictures.
#include "tools/picgen/recipes/interface_texts.h"

namespace picgen {

namespace {

// Holds the wording of the interface pictures as one constant table and hands it out by reference.
// The recipes ask Texts() for it and pick strings by field and index, so the order inside each
// array is part of the contract: ages, breeds and scenes stand in the same order as the picture
// lists of the pages that use them. The strings are views of literals, which live as long as the
// program, so a recipe may keep a view without copying it.
const InterfaceTexts kEnglish = {
    "OK",
    "Cancel",
    {"Puppy", "Teen", "Adult"},
    {"Rover", "Boxer", "Poodle"},
    {"Playfield", "Beach", "Ballroom"},
    "Good!",
    {{
        {"Your Puppy",
         "Welcome! Your puppy can learn three tricks. Press a button on the tool bar at the "
         "bottom of the window to give a command.",
         {{{"Come", "Calls your puppy to you. Teach it first: the other tricks stay grey until "
                    "your puppy comes when called."},
           {"Sit", "Your puppy sits down."},
           {"Speak", "Your puppy barks for you."}}},
         "Press the arrow to read how your puppy learns and grows."},
        {"Your Teen",
         "Happy birthday! Your dog is a teen now. It still knows Come, Sit and Speak, and can "
         "learn three new tricks.",
         {{{"Stay", "Your dog sits and stays where it is."},
           {"Lie down", "Your dog lies down on the floor."},
           {"Jump", "Your dog jumps high into the air."}}},
         "Praise the three new tricks on five days, and your teen grows up."},
        {"Your Adult Dog",
         "Your dog is grown up! It knows all the tricks it learned before, and three more.",
         {{{"Dance", "Your dog dances on its hind legs."},
           {"Go to ball", "Your dog runs to its ball."},
           {"Heel", "Press Heel, then click the floor: your dog goes to that spot and sits."}}},
         "Five good days as an adult earn your Dog Training Certificate."},
    }},
    {"Training and Growing Up",
     {{{"1. Command", "Press a trick button. Your dog may not listen every time: keep trying."},
       {"2. Trick", "When it listens, your dog does the trick."},
       {"3. Praise", "Press Good while it blinks (two seconds). Learned tricks turn gold."}}},
     "Praise all three tricks of its age on one day and the day counts: a bone on the Growth "
     "Chart. With five bones, and five days since the age began, your dog grows up the next "
     "time you start Tovik, with a birthday party."},
    {"More to Do",
     {{{"The menu", "Use the menu bar, or right-click anywhere on the scene, for everything "
                    "that is not on the tool bar."},
       {"Bone and flashlight", "Choose one under Gadget. Hold the bone down on the floor: "
                               "your dog comes. Click with the flashlight: it chases the spot."},
       {"Pick it up", "Drag your dog or a toy with the mouse, and let go to drop it or throw it."},
       {"Kennel and Scene", "Kennel: choose another dog (it starts as a puppy). Scene: the "
                            "playfield, the beach or the ballroom."},
       {"Photograph", "The camera button saves the picture you see as a bitmap file."},
       {"Ages 1 2 3", "The small buttons show your dog as a puppy, a teen or an adult."}}}},
    {"Tovik",
     "Tovik is a dog that lives on your desktop. Play with it, teach it tricks, praise it, "
     "and watch it grow from a puppy into a grown dog. It remembers you from day to day.",
     {"Rover: a cheerful, sturdy dog with white patches on brown.",
      "Boxer: strong and playful, with a black mask and a white chest.",
      "Poodle: clever and curly, with a white coat and a pompom tail."}},
    {"The Kennel", "Choose your dog"},
    {"The Scene", "Choose where your dog plays"},
    {"Growth Chart", "Puppy, teen, adult", "Days of training at this age",
     {"No day counted yet: praise all three tricks today!", "One day counted. Four to go.",
      "Two days counted. Three to go.", "Three days counted. Two to go.",
      "Four days counted. One more to go!", "Five days! Your dog is ready to grow up."}},
    {"Certificate", "of Dog Training", "This is to certify that", "owner",
     "has trained with patience and care", "dog",
     "through all three ages: puppy, teen and adult."},
};

}  // namespace

// Names the English table outright, whatever Texts() may be set to return.
const InterfaceTexts& EnglishTexts() { return kEnglish; }
// The one place that chooses the language: pointing this at another table changes the words in
// every recipe that reads Texts().
const InterfaceTexts& Texts() { return kEnglish; }

}  // namespace picgen
