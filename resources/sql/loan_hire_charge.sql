-- The due date of a toy's loan and the toy's hire charge; no row when the toy is not out.
SELECT ToyLoan.DueBack, Toys.HireCharge
FROM ToyLoan, Toys
WHERE ToyLoan.ToyNum = ? AND ToyLoan.ToyNum = Toys.ToyNum
