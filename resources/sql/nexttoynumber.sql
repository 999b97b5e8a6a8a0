-- The first toy number above the given stored number.
SELECT ToyNum FROM Toys WHERE ToyNum > ? ORDER BY ToyNum ASC LIMIT 1
