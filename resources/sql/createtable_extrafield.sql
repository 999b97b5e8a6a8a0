-- Definitions of the user's own fields on members and toys.
CREATE TABLE ExtraField (
    Oid INTEGER PRIMARY KEY,
    SaveTimeStamp TEXT NOT NULL DEFAULT '1899-12-30',
    SavedByUser TEXT,
    Name TEXT,
    Object TEXT,
    Type TEXT,
    ExtraFields TEXT
);
