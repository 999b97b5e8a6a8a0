-- Toy categories, one row per code.
CREATE TABLE ToyCategory (
    Oid INTEGER PRIMARY KEY,
    SaveTimeStamp TEXT NOT NULL DEFAULT '1899-12-30',
    SavedByUser TEXT,
    Category TEXT,
    Name TEXT,
    Notes TEXT
);
CREATE UNIQUE INDEX ToyCategory_CategoryIndex ON ToyCategory (Category);
