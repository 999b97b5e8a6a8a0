-- Toys. Created and NumTimesBorrowed are kept for old data only.
CREATE TABLE Toys (
    Oid INTEGER PRIMARY KEY,
    SaveTimeStamp TEXT NOT NULL DEFAULT '1899-12-30',
    SavedByUser TEXT,
    ToyNum TEXT,
    WrittenOff INTEGER,
    Created TEXT NOT NULL DEFAULT '1899-12-30',
    UserToyNum TEXT,
    Branch TEXT,
    Name TEXT,
    Manufacturer TEXT,
    AcquiredFrom TEXT,
    DateAcquired TEXT NOT NULL DEFAULT '1899-12-30',
    HowAcquired TEXT,
    Price INTEGER,
    PriceCur TEXT,
    DiscountPrice INTEGER,
    DiscountPriceCur TEXT,
    MaintenanceCost INTEGER,
    MaintenanceCostCur TEXT,
    HireCharge INTEGER,
    HireChargeCur TEXT,
    NumTimesBorrowed INTEGER,
    DateWrittenOff TEXT NOT NULL DEFAULT '1899-12-30',
    ExtraFields TEXT
);
CREATE UNIQUE INDEX Toys_ToyNumIndex ON Toys (ToyNum);
CREATE UNIQUE INDEX Toys_UserToyNumIndex ON Toys (UserToyNum);
CREATE INDEX Toys_DateAcquiredIndex ON Toys (DateAcquired);
CREATE INDEX Toys_DateWrittenOffIndex ON Toys (DateWrittenOff);
