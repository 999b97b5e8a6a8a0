-- Per year of the borrowed date, the returned loans (kept counts, see LoansPerYear).
select Year, NumLoans
from LoansPerYear
where NumLoans > 0
order by 1
