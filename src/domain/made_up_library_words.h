/*
 * Holds, as compile-time constants, the words that the made-up rows are put together from; it
 * computes and draws nothing itself. Categories and branches are small structs that keep together
 * the words belonging to one entry, and rows refer to them by position in the array, so their
 * order matters. The other lists are plain strings from which single words are picked. The strings
 * are views of literals, which last as long as the program, and the writing code copies them into
 * std::string before binding them. An array's length is part of its type: too many entries fail to
 * compile, but too few leave empty strings at the end.
 */
#pragma once
// The words a made-up toy library is built from: categories and the toys in them, makers and
// shops, the names and streets of members, the branches and the volunteers who keep the records.
// Every list is fixed so that the same seed always gives the same library.
#include <array>
#include <string_view>

namespace playdex::made_up {

// A category row keeps its position in CategoryWords, not a copy of the things, so moving an entry
// changes which things an index leads to. The entries are filled by position, so the fields have
// to stay in the order code, name, things. A list of fewer than five things would still compile
// and leave empty texts that could be picked as a toy's name.
struct TCategoryWords {
    // No two entries share a code, and a new one has to keep to that. A code may be the beginning
    // of another, as P is of PAR, PRE and PUZ, and SP is of SPO, so a comparison has to take the
    // whole code and not its first letters.
    std::string_view code;  // one to three capital letters
    std::string_view name;
    // What the toys of the category are called; an adjective goes in front.
    std::array<std::string_view, 5> things;
};

// Forty categories; a small library uses the first ones.
inline constexpr std::array<TCategoryWords, 40> CategoryWords = {{
    {"BAB", "Baby toys", {"rattle", "activity gym", "teether set", "cot mobile", "play mat"}},
    {"BAT", "Bath toys", {"duck family", "bath boat", "pouring cups", "squirters", "bath book"}},
    {"BLD",
     "Building blocks",
     {"block set", "brick box", "tower blocks", "arch set", "castle blocks"}},
    {"BK",
     "Books",
     {"picture book", "lift the flap book", "board book", "story sack", "pop-up book"}},
    {"CAR", "Cars and vehicles", {"fire engine", "tractor", "car transporter", "bus", "digger"}},
    {"CON",
     "Construction",
     {"construction set", "gear set", "nuts and bolts", "crane kit", "marble run"}},
    {"COS",
     "Dressing up",
     {"pirate costume", "doctor's outfit", "fairy dress", "firefighter outfit", "chef's set"}},
    {"CRA", "Craft", {"bead kit", "stamp set", "sewing cards", "collage box", "paint easel"}},
    {"DOL", "Dolls", {"rag doll", "baby doll", "doll's pram", "doll's clothes", "cradle"}},
    {"DH",
     "Doll's houses",
     {"doll's house", "cottage", "furniture set", "family figures", "garage"}},
    {"EDU", "Educational", {"clock", "alphabet board", "sorting set", "weather board", "globe"}},
    {"FAR", "Farm and animals", {"farm set", "zoo animals", "barn", "stable", "wild animals"}},
    {"GAM", "Board games", {"snakes and ladders", "lotto game", "memory game", "dominoes", "ludo"}},
    {"GAR", "Garden and outdoor", {"wheelbarrow", "tool set", "parachute", "skittles", "hoops"}},
    {"HOU",
     "Home corner",
     {"ironing set", "tea set", "cleaning trolley", "shopping basket", "till"}},
    {"JIG", "Jigsaws", {"floor jigsaw", "jigsaw", "tray puzzle", "map jigsaw", "giant jigsaw"}},
    {"KIT", "Kitchen play", {"kitchen", "cooker", "pots and pans", "food set", "picnic set"}},
    {"LAN",
     "Language",
     {"story cards", "rhyming game", "puppet theatre", "talking cards", "word lotto"}},
    {"MAG",
     "Magnetic",
     {"magnet set", "fishing game", "magnetic board", "magnetic shapes", "magnet maze"}},
    {"MAT",
     "Maths and counting",
     {"abacus", "number blocks", "balance scales", "counting bears", "shape set"}},
    {"MUS", "Musical instruments", {"xylophone", "drum", "tambourine", "shaker set", "keyboard"}},
    {"P",
     "Puppets",
     {"hand puppet", "finger puppets", "glove puppet", "puppet family", "animal puppet"}},
    {"PAR",
     "Party packs",
     {"parachute pack", "party games box", "bubble machine", "parcel game", "bean bags"}},
    {"PUZ",
     "Puzzles",
     {"peg puzzle", "knob puzzle", "shape puzzle", "sound puzzle", "cube puzzle"}},
    {"PRE", "Pretend play", {"shop", "post office", "vet set", "tool bench", "cash register"}},
    {"RID", "Ride-ons", {"tricycle", "scooter", "trike", "balance bike", "rocking horse"}},
    {"SAN",
     "Sand and water",
     {"sand tray", "water wheel", "bucket set", "water table", "sand mill"}},
    {"SCI", "Science", {"magnifier set", "bug viewer", "torch set", "colour paddles", "prism set"}},
    {"SEN",
     "Sensory",
     {"light tube", "texture board", "sensory balls", "fibre optic lamp", "sound tubes"}},
    {"SHA",
     "Shape sorters",
     {"shape sorter", "posting box", "sorting house", "shape bus", "post box"}},
    {"SOF", "Soft toys", {"teddy bear", "soft rabbit", "soft dog", "soft elephant", "soft lamb"}},
    {"SPO",
     "Sport",
     {"football set", "basketball hoop", "bowling set", "soft bat and ball", "goal"}},
    {"STA",
     "Stacking",
     {"stacking cups", "stacking rings", "nesting boxes", "stacking tower", "pyramid"}},
    {"TRA", "Trains", {"train set", "train track", "engine shed", "goods train", "train station"}},
    {"TOD", "Toddler", {"push-along", "pull-along dog", "walker", "activity cube", "pop-up toy"}},
    {"WOO",
     "Wooden toys",
     {"wooden train", "wooden fort", "wooden ark", "wooden lorry", "wooden castle"}},
    {"SP",
     "Special needs",
     {"switch toy", "tactile book", "big button toy", "vibrating cushion", "sound box"}},
    {"ELE",
     "Electronic",
     {"learning laptop", "talking globe", "music player", "spelling game", "robot"}},
    {"THR",
     "Threading and lacing",
     {"lacing shoe", "threading beads", "lacing cards", "threading tree", "lacing buttons"}},
    {"X", "Miscellaneous", {"play tent", "tunnel", "ball pool", "crawl mat", "box of surprises"}},
}};

// Capitalised because the adjective comes first in the toy's name, while the things are mostly in
// small letters: "Giant" and "floor jigsaw" give "Giant floor jigsaw". With 32 adjectives and five
// things, a category has 160 such pairs, so in a large category names can repeat. A toy is told
// apart by its number, not by its name.
inline constexpr std::array<std::string_view, 32> ToyAdjectives = {
    "Wooden",  "Big",     "Little",    "Bright",   "Deluxe", "Junior",  "Mini",     "Giant",
    "Classic", "Musical", "Folding",   "Farmyard", "Jungle", "Rainbow", "Seaside",  "Space",
    "Town",    "Country", "Happy",     "Busy",     "Magic",  "Soft",    "Chunky",   "First",
    "Super",   "Noisy",   "Colourful", "Animal",   "Ocean",  "Forest",  "Friendly", "Traditional"};

// The maker ends up in the Manufacturer column, apart from the shop the toy came from. Characters
// such as the ampersand in "Pebble & Co" need no escaping here, since the text reaches the
// database as a bound value.
inline constexpr std::array<std::string_view, 24> Makers = {
    "Brightstar",     "Woodland Play", "Tinytots",      "Happy Hands",     "Kidcraft",
    "Early Years Co", "Polly Toys",    "Rainbow Works", "Little Learners", "Toybox Ltd",
    "Acorn Crafts",   "Plan Play",     "Nordic Wood",   "Galt & Son",      "Meadow Toys",
    "Orchard Games",  "Big Jigs",      "Puffin Play",   "Starling",        "Redkite",
    "Hedgehog Toys",  "Pebble & Co",   "Greenleaf",     "Blue Heron"};

// These are sources for a toy, kept apart from the makers because a toy row has a field for each.
// General descriptions such as "Market stall" stand among the shop names, so the text is not a key
// to a list of suppliers.
inline constexpr std::array<std::string_view, 12> Shops = {"Early Learning Supplies",
                                                           "Toy Warehouse",
                                                           "Hope Education",
                                                           "The Toy Box",
                                                           "Consortium",
                                                           "Charity shop",
                                                           "Community Playthings",
                                                           "Play & Learn Direct",
                                                           "Market stall",
                                                           "Argyle Toys",
                                                           "Bits & Bobs",
                                                           "Tiny Steps Ltd"};

// Serves the girls among the children and also the contact names of the branches. A child's sex is
// drawn first and the list follows from it, so a name added here will be written with the sex F
// for a child.
inline constexpr std::array<std::string_view, 60> FemaleNames = {
    "Olivia",  "Amelia",   "Isla",      "Ava",      "Emily",    "Sophie",   "Grace",   "Mia",
    "Poppy",   "Ella",     "Lily",      "Evie",     "Isabella", "Sophia",   "Jessica", "Ruby",
    "Chloe",   "Freya",    "Charlotte", "Daisy",    "Alice",    "Florence", "Phoebe",  "Matilda",
    "Holly",   "Ellie",    "Hannah",    "Zara",     "Lucy",     "Emma",     "Sarah",   "Rachel",
    "Laura",   "Claire",   "Helen",     "Kate",     "Anna",     "Joanne",   "Nicola",  "Louise",
    "Rebecca", "Amy",      "Gemma",     "Victoria", "Fiona",    "Priya",    "Aisha",   "Fatima",
    "Mei",     "Siobhan",  "Niamh",     "Megan",    "Katie",    "Beth",     "Jane",    "Susan",
    "Ruth",    "Caroline", "Alison",    "Karen"};

// The counterpart of FemaleNames for boys. Some entries, such as James, Mason and Ali, are also in
// LastNames, so a person can have the same first and last name. Names can also repeat between
// people, which is why children, loans and visits refer to a member by number.
inline constexpr std::array<std::string_view, 60> MaleNames = {
    "Oliver",  "Jack",    "Harry",    "Jacob",    "Charlie", "Thomas",    "George",      "Oscar",
    "James",   "William", "Noah",     "Alfie",    "Joshua",  "Muhammad",  "Henry",       "Leo",
    "Archie",  "Ethan",   "Joseph",   "Freddie",  "Samuel",  "Alexander", "Logan",       "Daniel",
    "Isaac",   "Max",     "Mohammed", "Benjamin", "Mason",   "Lucas",     "Edward",      "Finley",
    "Dylan",   "Theo",    "Arthur",   "David",    "Michael", "Paul",      "Mark",        "Andrew",
    "Richard", "Peter",   "Stephen",  "Simon",    "Robert",  "Matthew",   "Christopher", "Adam",
    "Ben",     "Tom",     "Sam",      "Rajesh",   "Omar",    "Ali",       "Sean",        "Owen",
    "Rhys",    "Gareth",  "Neil",     "Ian"};

// Names with an apostrophe, such as O'Brien, are here too. They are stored correctly because the
// inserts bind their values; pasted into the SQL between single quotes, the apostrophe would end
// the text early. A child takes the last name of its member instead of drawing one.
inline constexpr std::array<std::string_view, 120> LastNames = {
    "Smith",    "Jones",     "Taylor",    "Brown",     "Williams",   "Wilson",   "Johnson",
    "Davies",   "Robinson",  "Wright",    "Thompson",  "Evans",      "Walker",   "White",
    "Roberts",  "Green",     "Hall",      "Wood",      "Jackson",    "Clarke",   "Patel",
    "Khan",     "Lewis",     "James",     "Phillips",  "Mason",      "Mitchell", "Rose",
    "Davis",    "Rodriguez", "Cox",       "Alexander", "Morgan",     "Moore",    "Martin",
    "Price",    "Hughes",    "Turner",    "Edwards",   "Baker",      "Harris",   "Cooper",
    "Ward",     "Morris",    "King",      "Harrison",  "Lee",        "Clark",    "Hill",
    "Scott",    "Young",     "Allen",     "Adams",     "Campbell",   "Anderson", "Parker",
    "Bennett",  "Carter",    "Shaw",      "Murphy",    "Kelly",      "Bailey",   "Collins",
    "Stewart",  "Murray",    "Graham",    "Ellis",     "Richardson", "Watson",   "Chapman",
    "Butler",   "Dixon",     "Fisher",    "Marshall",  "Gray",       "Lloyd",    "Hunt",
    "Palmer",   "Mills",     "Knight",    "Barnes",    "Webb",       "Ahmed",    "Ali",
    "Hussain",  "Singh",     "Begum",     "Shah",      "Chen",       "Wong",     "Nguyen",
    "O'Brien",  "O'Connor",  "MacDonald", "McKenzie",  "Reid",       "Ross",     "Fraser",
    "Hamilton", "Pearson",   "Holmes",    "Rogers",    "Foster",     "Gibson",   "Howard",
    "Kennedy",  "Lawrence",  "Russell",   "Ryan",      "Stone",      "Wells",    "Dupont",
    "Kowalski", "Novak",     "Rossi",     "Schmidt",   "Silva",      "Santos",   "Costa",
    "Trainor"};

// An entry has no house number, town or postcode. The town and the first part of the postcode
// belong to the branch, in TBranchWords, so the same street name can serve in more than one town.
inline constexpr std::array<std::string_view, 30> Streets = {
    "Acacia Avenue",    "Church Lane",     "High Street", "Station Road",  "Mill Lane",
    "Park Road",        "Victoria Street", "Queens Road", "Orchard Close", "Meadow Way",
    "The Crescent",     "Green Lane",      "Kings Road",  "Chapel Street", "Elm Grove",
    "Willow Drive",     "Manor Road",      "School Lane", "The Avenue",    "Beech Close",
    "Windmill Hill",    "Brook Street",    "Riverside",   "Hawthorn Road", "Oak Tree Lane",
    "Springfield Road", "Albert Terrace",  "New Road",    "Cedar Court",   "Lime Walk"};

// Keeps a branch's name together with the town and postcode area that go with it, so one index
// gives words that agree. WriteBranches takes the code and name from here and hands the same index
// to Address.
struct TBranchWords {
    // This is what the Code column of the Branch table gets. The four codes differ, and a new one
    // has to differ from them as well.
    std::string_view code;  // one to four capital letters
    std::string_view name;
    std::string_view town;
    // A full British postcode has an inward part after this one, a digit and two letters, so "NG4"
    // alone names a district and not a street.
    std::string_view postcode;  // the outward part
};

// The branches_ list of the library holds positions in this array. They have to stay from 0 to 3,
// because WriteBranches reads with the index operator, which makes no range check. A fifth branch
// needs an entry here and a larger array size before a library can ask for it. Changing the order
// changes which branch a stored index means.
inline constexpr std::array<TBranchWords, 4> BranchWords = {{
    {"NTH", "Northgate Children's Centre", "Northgate", "NG4"},
    {"STH", "Southfield Library", "Southfield", "SF2"},
    {"EAST", "Eastbrook Community Hall", "Eastbrook", "EB7"},
    {"WEST", "Westmoor Family Hub", "Westmoor", "WM1"},
}};

// These are texts for members who stand for a group and not a family. A member listed by
// organisation is passed over when children are handed out, so the names here do not turn up as a
// child's family.
inline constexpr std::array<std::string_view, 8> Organisations = {
    "Little Acorns Nursery",   "Sunshine Playgroup",         "St Mary's Primary School",
    "Rainbow Childminders",    "Ladybird Pre-school",        "Busy Bees Toddler Group",
    "Oakfield Special School", "Riverside Children's Centre"};

// Short names in small letters, in the form the SavedByUser columns hold. The name "admin" is also
// written as a fixed text for the branch and category rows, so it turns up there whatever is drawn
// from this list.
inline constexpr std::array<std::string_view, 10> Volunteers = {
    "sue", "pat", "maggie", "john", "ann", "admin", "helen", "raj", "lesley", "chris"};

// About one child in twenty gets one of these, and the others get a null. In a library of 600
// children that is some 30 notes, or about five of each. The note is text and nothing more: "Twin"
// does not cause a second child with the same birthday to be made.
inline constexpr std::array<std::string_view, 6> ChildNotes = {
    "Allergic to latex",  "Loves trains", "Twin",
    "Needs large pieces", "Hearing aid",  "Partially sighted"};

}  // namespace playdex::made_up
