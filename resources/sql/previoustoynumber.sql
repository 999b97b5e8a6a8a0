-- The first toy number below the given stored number.
SELECT ToyNum FROM Toys WHERE ToyNum < ? ORDER BY ToyNum DESC LIMIT 1
