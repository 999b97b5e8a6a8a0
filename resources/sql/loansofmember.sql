-- The loans of member ?1 with the branch of each toy ('' when the toy is missing), by toy
-- number.
select ToyLoan.Oid, ToyLoan.ToyNum, coalesce(Toys.Branch, '') as ToyBranch
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
where ToyLoan.MemNum = ?1
order by ToyLoan.ToyNum
