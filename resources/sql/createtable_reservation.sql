-- Toys reserved by members for a run of days.
CREATE TABLE Reservation (
    Oid INTEGER PRIMARY KEY,
    SaveTimeStamp TEXT NOT NULL DEFAULT '1899-12-30',
    SavedByUser TEXT,
    stockItem TEXT,
    memberNumber INTEGER,
    reservedFrom TEXT NOT NULL DEFAULT '1899-12-30',
    reservedTo TEXT NOT NULL DEFAULT '1899-12-30'
);
CREATE INDEX Reservation_ToyNumIndex ON Reservation (stockItem);
CREATE INDEX Reservation_MemNumIndex ON Reservation (memberNumber);
