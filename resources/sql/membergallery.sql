-- The toys member ?1 has at home, by toy number: the loan with the toy's name and hire charge
-- (both missing when the toy's row is gone). Found through ToyLoan_MemNumIndex.
select ToyLoan.ToyNum, Toys.UserToyNum, Toys.Name, ToyLoan.Borrowed, ToyLoan.DueBack,
       ToyLoan.MemNum, Toys.HireCharge, ToyLoan.Oid
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
where ToyLoan.MemNum = ?1
order by ToyLoan.ToyNum
