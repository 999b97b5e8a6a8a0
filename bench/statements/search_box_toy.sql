-- A toy number typed in the search box (SearchText): the toy is looked up, and its record screen
-- opens (TSearchUI, TToy::Open).
SELECT * FROM Toys WHERE ToyNum = :toyNum LIMIT 1;
